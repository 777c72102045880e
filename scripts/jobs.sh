# The parallel jobs of a script's --jobs option, sourced by main-job,
# run-tests and unit: `job_count SCRIPT GIVEN VALUE` sets `jobs` to VALUE, a whole
# number from 1 to 9999 (0 would mean no limit to Ninja), or to the
# machine's cores when GIVEN is 0; any other value ends the script (exit 2).
job_count() {
  if [ "$2" = 0 ]; then
    jobs="$(nproc 2>/dev/null || echo 2)"
  elif [[ $3 =~ ^[1-9][0-9]{0,3}$ ]]; then
    jobs="$3"
  else
    echo "scripts/$1: --jobs takes a whole number from 1 to 9999, not '$3'" >&2
    exit 2
  fi
}
