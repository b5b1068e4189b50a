#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# optional.sh PROGRAM ARGS...: runs PROGRAM, or exits with 77 (the test's SKIP_RETURN_CODE) when it is not
# installed.
command -v "$1" >/dev/null 2>&1 || { echo "$1 is not installed: skipped"; exit 77; }
exec "$@"
