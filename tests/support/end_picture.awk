# Masks the end picture of the end banner: the lines between the banner's rule (right
# after its CPU time line) and its closing row of at-signs become one line
# " <end picture>", but only when they are exactly one of the pictures of the file named
# by the variable `pictures`. Any other text there is left as it is, and so compared.
BEGIN {
  cputime = " @ CPU TIME     ="
  rule = " @"
  for (i = 0; i < 49; i++) rule = rule "-"
  ats = " "
  for (i = 0; i < 50; i++) ats = ats "@"
  count = 0
  while ((r = (getline line < pictures)) > 0) {
    if (line ~ /^<picture [a-z0-9]+>$/) {
      if (count > 0) known[pic] = 1
      count++
      pic = ""
    } else if (count > 0) {
      pic = pic line "\n"
    }
  }
  if (r < 0 || count == 0) {
    print "end_picture.awk: no pictures in " pictures > "/dev/stderr"
    exit 2
  }
  known[pic] = 1
  state = 0  # 0: elsewhere, 1: after the CPU time line, 2: after the rule that follows it
}
state == 2 {
  if ($0 == ats) {
    if (block in known) print " <end picture>"
    else printf "%s", block
    print
    state = 0
  } else {
    block = block $0 "\n"
  }
  next
}
{ print }
state == 1 && $0 == rule { state = 2; block = ""; next }
{ state = index($0, cputime) == 1 ? 1 : 0 }
END { if (state == 2) printf "%s", block }
