! Writes one field per input line "kind descriptor bits w d" (kind s: REAL(4) bits,
! d: REAL(8) bits) as gfortran does; compare_fields.cpp checks the layer against it.
program fields
  implicit none
  integer :: bits, w, d, ios
  integer(8) :: bits8
  character :: e, k
  character(len=40) :: fmt
  character(len=120) :: buf
  real(4) :: x
  real(8) :: y
  do
    read(*,*,iostat=ios) k, e, bits8, w, d
    if (ios /= 0) exit
    write(fmt, '("(",A,I0,".",I0,")")') e, w, d
    buf = ''
    if (k == 's') then
      bits = int(bits8, 4)
      x = transfer(bits, x)
      write(buf, fmt, iostat=ios) x
    else
      y = transfer(bits8, y)
      write(buf, fmt, iostat=ios) y
    end if
    if (ios /= 0) buf = '!err'
    write(*,'(A,A)') '|', buf(1:w)
  end do
end program
