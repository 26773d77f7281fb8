# Start banner: date, time, user, host, system, processor.
s/^( @       Starting on) .{10} at .{8}$/\1 <date> at <time>/
s/^( @      User:).*/\1 <user>/
s/^( @      Host:).*/\1 <host>/
s/^( @    System:).*/\1 <system>/
s/^( @       CPU:).*/\1 <cpu>/
# End banner: dates, times, elapsed and CPU time (the end picture: end_picture.awk).
s/^( @ STARTED    ON:) .{10} AT .{8}$/\1 <date> AT <time>/
s/^( @ TERMINATED ON:) .{10} AT .{8}$/\1 <date> AT <time>/
s/^( @ ELAPSED TIME =) .*/\1 <elapsed>/
s/^( @ CPU TIME     =).*/\1 <cpu time>/
# Run information block of output files (also when written on the console); the line
# of user and host is the one right after the line of date and time.
/^ Run on .{10} at .{8}$/{
  s/^( Run on) .*/\1 <date> at <time>/
  $!n
  s/^( By) .* on .*$/\1 <user> on <host>/
}
s/^( System :) .*/\1 <system>/
