! Prints the expected edit-descriptor fields of the text layer's unit test
! (tests/console/fmtio_table.cpp) as C++ table rows. Run: bash gen_tables.sh
program fmt_table
  implicit none
  integer, parameter :: nf4 = 40, nf8 = 14
  real(4) :: sv(66), z4
  real(8) :: dv(30), z8
  real(4) :: kv(54)
  integer :: kw(13), kd(13)
  character :: fl4(nf4), fl8(nf8)
  integer :: fw4(nf4), fd4(nf4), fw8(nf8), fd8(nf8)
  integer :: iv(14), iw(10), zv(10), i, j
  character(len=40) :: fmt
  character(len=80) :: buf
  character(len=12) :: txt(5)

  z4 = 0.0
  z8 = 0.0d0
  sv = [ z4, -z4, 1.0, -1.0, 0.5, -0.5, 0.125, -0.125, 0.375, 2.5, 3.5, -2.5, 0.05, -0.05, &
         0.0625, 0.03125, 1.0/3.0, -2.0/3.0, 3.14159265, 123.456, -123.456, 99999.95, 9.9999, &
         9.99999, 0.0999999, 0.09999999, 0.1, 0.95, 0.995, 0.9995, 99.95, 999.5, 9999.5, &
         99999.5, 999999.5, 9999999.0, 1.0e6, 1.0e7, 1.0e10, -1.0e10, 1.0e-5, -1.0e-3, &
         1.17549435e-38, z4, 3.4028235e38, -3.4028235e38, 12345.678, 0.00049, 0.0005, &
         0.00051, 25.0825, 37.0, 2.9, -1.0e-10, 5.0e-5, 0.25, 1234.5, -0.00005, 999999.4, &
         0.099995, 65.4321, z4, z4, z4, z4, z4 ]
  sv(62) = transfer(int(z'7FC00000'), 1.0)
  sv(63) = transfer(int(z'FFC00000'), 1.0)
  sv(64) = transfer(int(z'7F800000'), 1.0)
  sv(65) = transfer(int(z'FF800000'), 1.0)
  sv(66) = 1.0e-38
  sv(44) = transfer(1, 1.0)
  fl4 = ['F','F','F','F','F','F','F','F','F','F','F','F','F','F','F','F', &
         'E','E','E','E','E','E','E','E','E','E', &
         'G','G','G','G','G','G','G','G','G','G','G','G','G','G']
  fw4 = [15, 10, 8, 6, 5, 4, 3, 3, 2, 1, 12, 9, 4, 7, 20, 9, &
         12, 10, 15, 8, 9, 6, 11, 13, 14, 4, &
         12, 15, 10, 8, 14, 9, 11, 7, 13, 6, 12, 5, 4, 3]
  fd4 = [ 4,  3, 2, 1, 0, 2, 1, 0, 0, 0,  6, 7, 1, 0, 10, 8, &
          5,  3, 7, 1, 2, 1, 4, 6, 7, 1, &
          6,  7, 3, 1, 5, 2, 4, 2, 6, 1, 5, 1, 1, 1]
  dv = [ z8, -z8, 1d0, -1d0, 0.5d0, 0.125d0, 2.5d0, -2.5d0, 0.1d0, 1d0/3d0, -2d0/3d0, &
         123456789.125d0, 1d100, -1d100, 1d-100, 1.7976931348623157d308, z8, &
         99999.95d0, 0.0999999d0, 25.0825d0, 1d10, 9.99999999d0, 0.05d0, -0.05d0, &
         12345.6789d0, 1d-5, z8, z8, z8, 1d99 ]
  dv(17) = transfer(1_8, 1d0)
  dv(27) = transfer(int(z'7FF8000000000000', 8), 1d0)
  dv(28) = transfer(int(z'7FF0000000000000', 8), 1d0)
  dv(29) = transfer(int(z'FFF0000000000000', 8), 1d0)
  fl8 = ['F','F','F','F','E','E','E','E','E','G','G','G','G','G']
  fw8 = [15, 25, 10, 5, 12, 15, 24, 10, 9, 12, 15, 24, 10, 8]
  fd8 = [ 4, 15,  3, 0,  5,  7, 15,  3, 2,  6,  7, 15,  3, 2]

  print '(A)', '@real4'
  do i = 1, size(sv)
    do j = 1, nf4
      write(fmt, '("(",A,I0,".",I0,")")') fl4(j), fw4(j), fd4(j)
      buf = ''
      write(buf, fmt) sv(i)
      write(*, '(A,Z8.8,A,A,A,I0,A,I0,A,A,A)') '    {0x', transfer(sv(i), 0), 'u, ''', fl4(j), &
           ''', ', fw4(j), ', ', fd4(j), ', "', buf(1:fw4(j)), '"},'
    end do
  end do
  print '(A)', '@real8'
  do i = 1, size(dv)
    do j = 1, nf8
      write(fmt, '("(",A,I0,".",I0,")")') fl8(j), fw8(j), fd8(j)
      buf = ''
      write(buf, fmt) dv(i)
      write(*, '(A,Z16.16,A,A,A,I0,A,I0,A,A,A)') '    {0x', transfer(dv(i), 0_8), 'ull, ''', fl8(j), &
           ''', ', fw8(j), ', ', fd8(j), ', "', buf(1:fw8(j)), '"},'
    end do
  end do

  ! The fields of the short path of F editing and their neighbours, on values around its
  ! ties, carries, widths and magnitude bound.
  kv = [ z4, -z4, 0.125, -0.125, 0.375, 0.625, -0.875, 1023.875, 1023.625, 0.03125, 0.09375, &
         -0.46875, 0.15625, 9.995, 9.996, 99.999, 999.999, 9999999.0, 99999.99, 0.5, -0.5, &
         0.004, -0.004, 0.005, 0.0050001, z4, z4, 2147483520.0, 2147483648.0, -2147483520.0, &
         1.0e7, 1234567.0, 12345678.0, -12345678.0, 595.0, 842.0, 0.57, 3.4028235e38, z4, z4, &
         z4, 999999.99, 99999.995, 0.99995, 0.00005, -0.00004, 214748.36, 9999999.5, &
         -999999.5, -9999999.5, 0.0049999, 99.995, 16777215.0, 1.0e-10 ]
  kv(26) = transfer(1, 1.0)
  kv(27) = transfer(int(z'80000001'), 1.0)
  kv(39) = transfer(int(z'7FC00000'), 1.0)
  kv(40) = transfer(int(z'7F800000'), 1.0)
  kv(41) = transfer(int(z'FF800000'), 1.0)
  kw = [2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16]
  kd = [2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 4, 4]
  print '(A)', '@short'
  do i = 1, size(kv)
    do j = 1, size(kw)
      write(fmt, '("(F",I0,".",I0,")")') kw(j), kd(j)
      buf = ''
      write(buf, fmt) kv(i)
      write(*, '(A,Z8.8,A,I0,A,I0,A,A,A)') '    {0x', transfer(kv(i), 0), 'u, ''F'', ', kw(j), &
           ', ', kd(j), ', "', buf(1:kw(j)), '"},'
    end do
  end do

  iv = [0, 1, -1, 7, -7, 42, -42, 99, -99, 100, -100, 12345, huge(0), -huge(0) - 1]
  iw = [0, 1, 2, 3, 4, 5, 6, 10, 11, 12]
  print '(A)', '@int'
  do i = 1, size(iv)
    do j = 1, size(iw)
      write(fmt, '("(I",I0,")")') iw(j)
      buf = ''
      write(buf, fmt) iv(i)
      write(*, '(A,I0,A,I0,A,A,A)') '    {', iv(i), ', ', iw(j), ', "', trim(buf), '"},'
    end do
  end do
  zv = [0, 1, 10, 255, 4095, 43981, 65535, 65536, -1, huge(0)]
  print '(A)', '@z4'
  do i = 1, size(zv)
    buf = ''
    write(buf, '(Z4)') zv(i)
    write(*, '(A,I0,A,A,A)') '    {', zv(i), ', "', buf(1:4), '"},'
  end do
  print '(A)', '@logical'
  do j = 1, 5
    write(fmt, '("(L",I0,")")') j
    buf = ''
    write(buf, fmt) .true.
    write(*, '(A,I0,A,A,A)') '    {true, ', j, ', "', buf(1:j), '"},'
    buf = ''
    write(buf, fmt) .false.
    write(*, '(A,I0,A,A,A)') '    {false, ', j, ', "', buf(1:j), '"},'
  end do
  txt = [character(len=12) :: 'a', 'abc', 'abcdef', 'hello world', '']
  print '(A)', '@text'
  do i = 1, size(txt)
    do j = 1, 8
      write(fmt, '("(A",I0,")")') j
      buf = ''
      write(buf, fmt) trim(txt(i))
      write(*, '(A,A,A,I0,A,A,A)') '    {"', trim(txt(i)), '", ', j, ', "', buf(1:j), '"},'
    end do
  end do
end program
