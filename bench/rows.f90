! The benchmark job done by gfortran's runtime: 15000 rows of 15 values written
! as F15.4 with a blank before each value, then read back list-directed; prints
! the best time of each over the repetitions in milliseconds. Same values as
! fmtio_bench.cpp.
program rows
  implicit none
  integer, parameter :: nrow = 15000, ncol = 15, nrep = 7
  real :: v(ncol, nrow), row(ncol)
  integer(8) :: s, t0, t1, rate
  integer :: i, j, rep
  real(8) :: best_w, best_r, t, total
  character(len=256) :: path
  call get_command_argument(1, path)
  s = 12345
  do i = 1, nrow
    do j = 1, ncol
      s = mod(s * 1103515245_8 + 12345_8, 2147483648_8)
      v(j, i) = real(mod(s, 2048000_8) - 1024000_8) / 1024.0
    end do
  end do
  best_w = huge(1d0)
  best_r = huge(1d0)
  total = 0
  do rep = 1, nrep
    call system_clock(t0, rate)
    open(10, file=trim(path), status='replace', action='write')
    do i = 1, nrow
      write(10, '(15(1X,F15.4))') v(:, i)
    end do
    close(10)
    call system_clock(t1)
    t = real(t1 - t0, 8) * 1000d0 / real(rate, 8)
    best_w = min(best_w, t)
    call system_clock(t0, rate)
    open(10, file=trim(path), status='old', action='read')
    do i = 1, nrow
      read(10, *) row
      total = total + row(1)
    end do
    close(10)
    call system_clock(t1)
    t = real(t1 - t0, 8) * 1000d0 / real(rate, 8)
    best_r = min(best_r, t)
  end do
  if (total == 12345.678d0) print *, total
  write(*, '(A,F12.3)') 'write_ms ', best_w
  write(*, '(A,F12.3)') 'read_ms ', best_r
end program
