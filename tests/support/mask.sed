# Rules are added by the routines that write run-dependent texts.
