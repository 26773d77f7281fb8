// Conversions between the coordinate layers, their derivations, the user-to-page
// transform set-ups and their dialogues.
#pragma once

namespace torvanik {

// Device coordinates never exceed this magnitude (conversions to device units
// saturate here instead of overflowing later integer conversions).
inline constexpr float devmax = 1.0e9f;

// Point conversions: outputs first (x, y), then inputs (x, y), then the count n.
// Points 1..n are converted in order (n < 1: nothing); an output array may be the
// input array itself. The conversions to device units saturate a result that
// overflows at +-devmax and give NaN for a point whose input is not finite.
void cm2de(float* xdev, float* ydev, const float* xcm, const float* ycm, int n);
void cm2us(float* xu, float* yu, const float* xcm, const float* ycm, int n);
void us2cm(float* xcm, float* ycm, const float* xu, const float* yu, int n);
void us2de(float* xdev, float* ydev, const float* xu, const float* yu, int n);

// Length in cm to device units: ldev = scale * lcm.
void lengthcm2de(float& ldev, float lcm);

// Derivations for the current subplot: cm-to-user from user-to-cm, and
// user-to-device from user-to-cm and cm-to-device.
void scm2us();
void sus2de();

// User-to-cm set-ups of the current subplot (inter 6/7: all 40 subplots with the
// defaults, as 4/5). Arguments in and out.
void sus2cm1(float& xcm0, float& ycm0, float& xx, float& xy, float& yx, float& yy, int inter);
void sus2cm2(float& xcm0, float& ycm0, float& xu0, float& yu0, float& xx, float& xy, float& yx,
             float& yy, int inter);
void sus2cm3(float& xcm0, float& ycm0, float& xlcm, float& ylcm, float& xumin, float& xumax,
             float& yumin, float& yumax, int& isoxy, int inter);

// Set-up dialogues: show the transform, ask "Do you want to alter this", then
// every value in turn (the arguments are the defaults and receive the answers).
void mus2cm1(float& xcm0, float& ycm0, float& xx, float& xy, float& yx, float& yy);
void mus2cm2(float& xcm0, float& ycm0, float& xu0, float& yu0, float& xx, float& xy, float& yx,
             float& yy);
void mus2cm3(float& xcm0, float& ycm0, float& xlcm, float& ylcm, float& xumin, float& xumax,
             float& yumin, float& yumax, int& isoxy);

}  // namespace torvanik
