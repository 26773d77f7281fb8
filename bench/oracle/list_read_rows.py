#!/usr/bin/env python3
"""Rebuilds the frozen list-directed reader rows of tests/console/fmtio_test.cpp
(between "// gfortran list-read rows begin" and "... end") from gfortran 12:
each input is fed to one list-directed READ (list_read.f90), and the values, the
sign of iostat and the next line are recorded. Where the layer deliberately reads
otherwise, the row holds the layer's result and gfortran's in a comment."""
import os, struct, subprocess, sys, tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TARGET = os.path.join(HERE, '..', '..', 'tests', 'console', 'fmtio_test.cpp')

# (kinds, input, layer's own result when it differs: (values, iostat, next), why)
CASES = [
    ('iii', '1 2 3\nnext\n'), ('iii', '1,2,3\nnext\n'), ('iii', '1\t2\t3\nnext\n'),
    ('iii', '1,,3\nnext\n'), ('iii', ',2,3\nnext\n'), ('iii', '1 , , 3\nnext\n'),
    ('iii', '1,2,\n3\nnext\n'), ('iii', '1,2,\n'), ('iii', '1 2,\n,3\nnext\n'),
    ('iii', '1,2,3,\nnext\n'), ('iii', '1 2 / 3\nnext\n'), ('iii', '1/\nnext\n'),
    ('iii', '1,/\nnext\n'), ('iii', '1 2\n\n\n3 4\nnext\n'), ('iii', '\n  \n1\n2 3\nnext\n'),
    ('iii', '3*5\nnext\n'), ('iii', '2*5 6\nnext\n'), ('iii', '2* 6\nnext\n'),
    ('iii', '1 2*\nnext\n'), ('iii', '4*\nnext\n'), ('iii', '2*,5\nnext\n'),
    ('iii', '1 2*/\nnext\n'), ('iii', '0*5\nnext\n', ('-7 -7 -7', 1, 'next'),
                                'after a bad repeat count the rest of the line is dropped'),
    ('iii', '1.5 2 3\nnext\n'), ('iii', '5. 2 3\nnext\n'), ('iii', '+5 -6 +0\nnext\n'),
    ('iii', '12abc 1 2\nnext\n'), ('iii', '1e2 1 1\nnext\n'), ('iii', '- 1 1\nnext\n'),
    ('iii', '+ 1 1\nnext\n'),
    ('iii', '99999999999 1 2\nnext\n', ('-7 -7 -7', 1, 'next'),
     'after an overflow the rest of the line is dropped'),
    ('iii', '2147483647 -2147483648 -2147483649\nnext\n'),
    ('iii', '1 2\n'), ('iii', ''), ('iii', '\n\n'), ('iii', '1 2 3'),
    ('iii', '1 2 3\r\nnext\r\n'), ('iii', '1 2\r\n3\r\nnext\r\n'), ('iii', '1 2 3 4 5\nnext\n'),
    ('iii', "'1' 2 3\nnext\n"),
    ('iii', '1;2;3\nnext\n', ('-7 -7 -7', 1, 'next'),
     'a semicolon is no separator (gfortran 12 takes it for one only in some positions)'),
    ('i', '5*\nnext\n'), ('i', '*5\nnext\n'), ('i', '2 *5\nnext\n'), ('i', '00012\nnext\n'),
    ('i', '-0\nnext\n'),
    ('fff', '1.5 2 3\nnext\n'), ('fff', '1.5D2 -2.5d-1 3Q1\nnext\n'), ('fff', '+5 .5 5.\nnext\n'),
    ('fff', '1.5+2 1.5-2 1e+02\nnext\n'), ('fff', '1.E5 -.5E-1 0.000\nnext\n'),
    ('fff', '. 1 2\nnext\n', ('-7.000000000E+00 -7.000000000E+00 -7.000000000E+00', 1, 'next'),
     'an unreadable value leaves the variable unchanged'),
    ('fff', '1e 1 2\nnext\n'), ('fff', 'e5 1 2\nnext\n'), ('fff', '1.5.3 1 2\nnext\n'),
    ('fff', 'NaN Inf -Infinity\nnext\n'), ('fff', 'nan inf -infinity\nnext\n'),
    ('fff', 'NaN() INFINITYX 1\nnext\n'), ('fff', 'NaN(123) 1 1\nnext\n'), ('fff', 'Infin 1 1\nnext\n'),
    ('fff', '1e39 -1e39 1e-50\nnext\n'), ('fff', '2*1.5 3\nnext\n'), ('fff', '1.5e2.5 1 1\nnext\n'),
    ('fff', '0x1p3 1 1\nnext\n'), ('fff', '1.5abc 1 1\nnext\n'), ('fff', '1 2 3 ! comment\nnext\n'),
    ('fff', '0.1 16777217 3.4028236e38\nnext\n'),
    ('fff', '1.00000005960464477539062500000000001 1.0000000596046447753906250 1.0000001788139343261718750\nnext\n'),
    ('fff', '-0 1.4e-45 1e-45\nnext\n'), ('fff', '25.0825,37,2.9\nnext\n'),
    ('f', '-\nnext\n'), ('f', '+.\nnext\n', ('-7.000000000E+00', 1, 'next'),
                          'an unreadable value leaves the variable unchanged and ends its line'),
    ('f', '-.5\nnext\n'), ('f', '1.e5\nnext\n'), ('f', '1.5E\nnext\n'), ('f', '1.5E+\nnext\n'),
    ('f', '1.5e+1x\nnext\n'), ('f', '1.5/\nnext\n'), ('f', '7,\nnext\n'), ('f', '\t 7 \t\nnext\n'),
    ('d', '0.1\nnext\n'), ('d', '1.5D300\nnext\n'), ('d', '-2.5e-310\nnext\n'),
    ('aaa', 'abc def ghi\nnext\n'), ('aaa', '\'abc def\' "x y" z\nnext\n'),
    ('aaa', '\'it\'\'s\' "say ""hi""" \'a"b\'\nnext\n'), ('aaa', 'abc,def,ghi\nnext\n'),
    ('aaa', 'abc,,ghi\nnext\n'), ('aaa', 'abc/def\nnext\n'), ('aaa', '2*abc xyz\nnext\n'),
    ('aaa', "2*'a b' xyz\nnext\n"), ('aaa', "'abc\ndef' x y\nnext\n"),
    ('aaa', "'abc'def x y\nnext\n", ('[unset] [unset] [unset]', 1, 'next'),
     'after an unreadable text the rest of the line is dropped'),
    ('aaa', "'abc' def\nnext\n"), ('aaa', 'ab\'c d"e f\nnext\n'), ('aaa', '123 4.5 T\nnext\n'),
    ('aaa', "'unterminated\n", ('[unset] [unset] [unset]', -1, '<end>'),
     'a text cut by the end of the file is not stored'),
    ('aaa', "'abc',,'def'\nnext\n"), ('aaa', '3*\nnext\n'), ('aaa', '2*/\nnext\n'),
    ('aaa', '12*ab\nnext\n'), ('aaa', "'' x y\nnext\n"), ('aaa', 'a\tb\tc\nnext\n'),
    ('aaa', "'a,b/c' 'd e'\n f\nnext\n"),
    ('lll', 'T F T\nnext\n'), ('lll', '.TRUE. .false. .t.\nnext\n'), ('lll', 't f true\nnext\n'),
    ('lll', 'true false tx\nnext\n'), ('lll', '.true.x F T\nnext\n'), ('lll', '1 0 1\nnext\n'),
    ('lll', '2*T F\nnext\n'), ('lll', '.x T T\nnext\n'), ('lll', 'T,,F\nnext\n'),
    ('lll', 'Tabc,F,T\nnext\n'), ('lll', 'Fx F T\nnext\n'), ('lll', '. T T\nnext\n'),
    ('ifa', '5 2.5 word\nnext\n'), ('ifa', "5\n2.5\n'two words'\nnext\n"),
    ('ifa', '5,,\nx\nnext\n'),
]


def canon(kinds, vals):
    """gfortran's printed values to the row form: floats as bits, doubles as bits."""
    out = []
    toks = vals.split(' ') if vals else []
    # texts may hold blanks: rejoin the bracketed pieces
    merged, cur = [], None
    for t in toks:
        if cur is not None:
            cur += ' ' + t
            if t.endswith(']'):
                merged.append(cur)
                cur = None
        elif t.startswith('[') and not t.endswith(']') or t == '[':
            cur = t
        else:
            merged.append(t)
    for k, t in zip(kinds, merged):
        if k == 'f':
            if t == 'nan':
                out.append('nan')
            else:
                v = {'Infinity': float('inf'), '-Infinity': float('-inf')}.get(t)
                v = float(t) if v is None else v
                out.append('f:%08X' % struct.unpack('<I', struct.pack('<f', v))[0])
        elif k == 'd':
            out.append('d:%016X' % struct.unpack('<Q', struct.pack('<d', float(t.replace('E', 'e'))))[0])
        else:
            out.append(t)
    return ' '.join(out)


def cstr(s):
    return '"' + s.replace('\\', '\\\\').replace('"', '\\"').replace('\n', '\\n').replace(
        '\t', '\\t').replace('\r', '\\r') + '"'


def main():
    tmp = tempfile.mkdtemp()
    exe = os.path.join(tmp, 'list_read')
    subprocess.run(['gfortran', '-ffree-line-length-none', os.path.join(HERE, 'list_read.f90'),
                    '-o', exe], check=True)
    rows = []
    for case in CASES:
        kinds, text = case[0], case[1]
        r = subprocess.run([exe, kinds], input=text.encode(), capture_output=True, check=True)
        vals, ios, nxt = (r.stdout.decode().split('\n') + ['', '', ''])[:3]
        got = (canon(kinds, vals), int(ios), nxt)
        if len(case) > 2:
            own_vals, own_ios, own_next = case[2]
            own = (canon(kinds, own_vals), own_ios, own_next)
            rows.append('    // gfortran: {%s, %d, %s}; %s' % (cstr(got[0]), got[1], cstr(got[2]), case[3]))
            got = own
        rows.append('    {%s, %s, %s, %d, %s},' % (cstr(kinds), cstr(text), cstr(got[0]), got[1],
                                                  cstr(got[2])))
    src = open(TARGET).read().split('\n')
    b = next(i for i, l in enumerate(src) if '// gfortran list-read rows begin' in l)
    e = next(i for i, l in enumerate(src) if '// gfortran list-read rows end' in l)
    src[b + 1:e] = rows
    open(TARGET, 'w').write('\n'.join(src))
    print('wrote %d rows into %s' % (len(CASES), TARGET))


if __name__ == '__main__':
    main()
