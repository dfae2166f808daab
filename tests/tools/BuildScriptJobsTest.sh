#!/usr/bin/env bash
# build.sh runs CMAKE_BUILD_PARALLEL_LEVEL jobs when set, else JOBS, else one
# per core; a value that is no count is passed over.
#   tests/tools/BuildScriptJobsTest.sh SOURCE_DIR
script="$1/build.sh"
cores=$(nproc)
failures=0
while read -r expected settings; do
  got=$(env -u CMAKE_BUILD_PARALLEL_LEVEL -u JOBS $settings bash -c 'source "$0" && job_count' "$script")
  if [ "$got" != "$expected" ]; then
    echo "FAIL: [$settings] gave '$got', expected '$expected'"
    failures=$((failures + 1))
  fi
done <<TABLE
$cores
3 JOBS=3
2 CMAKE_BUILD_PARALLEL_LEVEL=2 JOBS=5
$cores JOBS=lots
$cores JOBS=0
4 JOBS=abc CMAKE_BUILD_PARALLEL_LEVEL=4
TABLE
exit $((failures > 0))
