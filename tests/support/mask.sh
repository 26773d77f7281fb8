#!/usr/bin/env bash
# Masks what changes from run to run in a console transcript or output file:
# date, time, elapsed and CPU time, user, host, operating system, processor and
# the end picture chosen by the clock. One sed program, shared by every test.
exec sed -E -f "$(dirname "$0")/mask.sed"
