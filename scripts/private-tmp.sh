# Sourced by the scripts that run tests: whatever a test or the program under test puts in the
# temp folder lands in a folder of this run's own, removed at the end, so two checkouts' runs
# never meet in the shared one. Sets run_tmp.
run_tmp=$(mktemp -d "${TMPDIR:-/tmp}/tiravox-run.XXXXXX")
trap 'rm -rf "$run_tmp"' EXIT
export TMPDIR=$run_tmp TEST_TMPDIR=$run_tmp
