# How scripts/unit and scripts/unit-summary read a text file of the user's
# (a steps file, the figures, a plant file): as the plant runner reads a
# plant file, a carriage return ending a line dropped (a file saved with
# CRLF ends reads as the same file with LF ones). A UTF-8 byte-order mark
# at the file's start is no more dropped than the runner drops one (it
# would be read as part of the first word): it is named, at FILE:1, and the
# first line read without it. Sourced by both scripts.

# bom_fault SHOWN: what is said of a byte-order mark at the start of the
# file SHOWN, "SHOWN:1: ...", in bom_said.
bom_fault() {
  bom_said="$1:1: the file begins with a UTF-8 byte-order mark (\"\\xEF\\xBB\\xBF\"), which would be read as part of its first word, as the runner reads a plant file: save the file without it"
}

# read_lines FILE SHOWN: the text of FILE so read, in lines_text (without
# the mark), and in lines_fault what is wrong with it, bom_fault's for a
# byte-order mark ("" for none); false when FILE cannot be read.
read_lines() {
  local LC_ALL=C
  local bom=$'\xEF\xBB\xBF'
  lines_fault=""
  lines_text="$(sed -e 's/\r$//' -- "$1")" || return 1
  if [[ "$lines_text" == "$bom"* ]]; then
    lines_text="${lines_text#"$bom"}"
    bom_fault "$2"
    lines_fault="$bom_said"
  fi
}

# text_lines FILE: its lines so read, on standard output, every other
# byte kept (a byte-order mark, a NUL too), for a reader that names them.
text_lines() { LC_ALL=C sed -e 's/\r$//' -- "$1"; }

# plant_lines FILE: a plant file's lines so read, each comment (from `#` or
# `!` to the line's end) cut as the runner cuts it, on standard output: the
# statements the scripts look up (report, fix, connect, block).
plant_lines() { LC_ALL=C sed -e 's/\r$//' -e 's/[#!].*//' -- "$1"; }

# report_statement FILE: the file the `report` statement of plant file FILE
# names ("stdout" for standard output, in any case, as the runner reads
# it); nothing for none.
report_statement() {
  plant_lines "$1" | awk 'tolower($1) == "report" && !seen { print tolower($2) == "stdout" ? "stdout" : $2; seen = 1 }'
}
# plant_report FILE: the report plant file FILE writes: its `report`
# statement's, or without one the plant's name with .rpt, as the runner
# names it.
plant_report() {
  local rpt
  rpt=$(report_statement "$1")
  if [ -z "$rpt" ]; then rpt="${1##*/}"; rpt="${rpt%.*}.rpt"; fi
  echo "$rpt"
}
