#include "datafile/datastatus.h"
namespace torvanik {
void dat1astatus1(std::string_view, std::string_view, int, std::string_view, std::string_view, int, int,
                  const std::string*, int, int, const int*, const std::string*, int, int, int&, int) {}
}  // namespace torvanik
