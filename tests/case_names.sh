#!/bin/sh
# case_names.sh BINARY...: fails when a test binary lists a parameterised case whose record
# prints as raw bytes ("24-byte object <...>"), which means the record has no PrintTo.
set -eu
status=0
for binary in "$@"; do
  if "$binary" --gtest_list_tests | grep -E "GetParam\(\) = .*[0-9]+-byte object <"; then
    echo "in $(basename "$binary"): records without PrintTo"
    status=1
  fi
done
exit "$status"
