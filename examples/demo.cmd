
100   read the well data (type 200, the file demowell.txt)
1000
demowell.txt
99
99
1000
99
110   borehole parameters: Ztop 1000 m, Zbot 1600 m, bit size 21.6 cm
101
1000
102
1600
103
21.6
99
13    plot layout: axes wide enough for this well (rotation, DEVI, differences)
20
8
20
-30
21
30
22
10
99
11
21
6
99
5
20
-20
21
20
27
4
99
99
99
120   analysis and depth plots: every page into log.ps, the full output and the exports
855
1
101


301
0
302
0
303
0
304
0
305
0
320
0
321
0
322
0
323
0
324
0
325
0
326
0
332
0
333
0


334
0
335
0


350
0
351
0
353
0
354
0
355
0
356
0
357
0
358
0
359
0
360
0
demo_bo.txt
99
99
1000
demo_pow.txt
99
99
1000
361
0
362
0
demo_bo.txt
99
99
1000
demo_pow.txt
99
99
1000
500


20

99
130   statistics plots: every page into statplot.1.ps, then the AzCmax statistics
33
y
100


110
0
200
0
210
0
211
0
400
20

99
14    projection: axonometric
1
4
140   perspective plots of the wall
50
101
1080
102
1160
99
800
1080
860
25
806
35
12
y
15
18
0.35
0
0
0.35
0
0
100


99
14    projection: natural perspective
2
1
60
2
-25
3
-45.3
4
-78.5
5
42.3
6
100
99
140   perspective plot
100
0
99
14    projection: orthogonal, view along x
3
1
140   perspective plot
806
90
100
0
99
14    projection: orthogonal, view along y
3
2
140   perspective plot
806
35
100
0
99
14    projection: orthogonal, view along z
3
3
140   perspective plot
806
0
907
n
100
0
20

99
9999  quit
