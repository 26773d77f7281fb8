! One list-directed READ from standard input with the variables named by the
! first argument, then one more line read as text; prints what was read in the
! form of the reader rows of tests/console/fmtio_test.cpp (see list_read_rows.py).
program list_read
  implicit none
  character(len=16) :: kinds
  integer :: i(3), ios, ios2, k
  real :: f(3)
  double precision :: d(1)
  character(len=12) :: a(3)
  logical :: l(3)
  character(len=200) :: rest, out
  call get_command_argument(1, kinds)
  i = -7; f = -7.0; a = 'unset'; l = .false.; d = -7d0
  select case (trim(kinds))
  case ('iii'); read(*,*,iostat=ios) i(1:3)
  case ('i');   read(*,*,iostat=ios) i(1)
  case ('fff'); read(*,*,iostat=ios) f(1:3)
  case ('f');   read(*,*,iostat=ios) f(1)
  case ('d');   read(*,*,iostat=ios) d(1)
  case ('aaa'); read(*,*,iostat=ios) a(1:3)
  case ('lll'); read(*,*,iostat=ios) l(1:3)
  case ('ifa'); read(*,*,iostat=ios) i(1), f(1), a(1)
  end select
  out = ''
  select case (trim(kinds))
  case ('iii'); do k = 1, 3; call put_i(i(k)); end do
  case ('i');   call put_i(i(1))
  case ('fff'); do k = 1, 3; call put_f(f(k)); end do
  case ('f');   call put_f(f(1))
  case ('d');   call put_d(d(1))
  case ('aaa'); do k = 1, 3; call put_a(a(k)); end do
  case ('lll'); do k = 1, 3; call put_l(l(k)); end do
  case ('ifa'); call put_i(i(1)); call put_f(f(1)); call put_a(a(1))
  end select
  read(*,'(A)',iostat=ios2) rest
  if (ios2 /= 0) rest = '<end>'
  write(*,'(A)') trim(out(2:))
  write(*,'(I0)') sign(min(abs(ios), 1), ios)
  write(*,'(A)') trim(rest)
contains
  subroutine put_i(v)
    integer, intent(in) :: v
    write(out(len_trim(out)+1:), '(1X,I0)') v
  end subroutine
  subroutine put_f(v)
    real, intent(in) :: v
    if (v /= v) then
      out = trim(out) // ' nan'
    else
      write(out(len_trim(out)+1:), '(1X,ES16.9E2)') v
      out = trim(out)
      call squeeze()
    end if
  end subroutine
  subroutine put_d(v)
    double precision, intent(in) :: v
    write(out(len_trim(out)+1:), '(1X,ES26.17E3)') v
    call squeeze()
  end subroutine
  subroutine put_a(v)
    character(len=*), intent(in) :: v
    out = trim(out) // ' [' // trim(v) // ']'
  end subroutine
  subroutine put_l(v)
    logical, intent(in) :: v
    write(out(len_trim(out)+1:), '(1X,L1)') v
  end subroutine
  subroutine squeeze()  ! one blank between the items
    integer :: p
    do
      p = index(trim(out), '  ')
      if (p == 0) exit
      out = out(1:p) // out(p+2:)
    end do
  end subroutine
end program
