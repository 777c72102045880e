// The host framework routines as the model library calls them, in the
// calling form of the host boundary: every argument by reference, integers
// 64-bit, reals double, logicals 64-bit words true when the lowest bit is
// set; each text argument's length follows, by value, after the last
// explicit argument, in the order of the text arguments; a routine that
// returns a text takes its result buffer and that buffer's length first.
//
// Status words: "set" means the routine writes 0 on success and non-zero on
// failure; "added" means the routine adds its failures to the word and never
// clears it. Each declaration says which.
#pragma once

#include <cstdint>

extern "C" {

typedef std::int64_t eqs_int;
typedef std::int64_t eqs_len;  // hidden text length, passed by value
typedef std::int64_t eqs_log;  // logical: true when the lowest bit is set

// ============================================================================
// Text units (the run time's formatted and unformatted channels)
// ============================================================================

// Write one line to a text unit. IOS set: 0 written, 1 unit not open for
// formatted writing, 2 write failed.
void EQS_WRITELN(const eqs_int* unit, const char* text, eqs_int* ios, eqs_len text_len);

// Read the next line of a text unit into LINE (blank-padded, cut at its
// length); NCHAR receives the line's length before cutting. IOS set: 0 read,
// -1 end of file, 1 unit not open for reading.
void EQS_READLN(const eqs_int* unit, char* line, eqs_int* nchar, eqs_int* ios, eqs_len line_len);

// Unformatted sequential records. EQS_RECWRITE writes NBYTES bytes of BUF as
// one record. EQS_RECREAD reads the next record into BUF (capacity CAP bytes)
// and its length into NBYTES. IOS set: 0 done, -1 end of file, 1 unit not
// open, 2 record longer than CAP (skipped), 3 damaged or truncated record.
void EQS_RECWRITE(const eqs_int* unit, const void* buf, const eqs_int* nbytes, eqs_int* ios);
void EQS_RECREAD(const eqs_int* unit, void* buf, const eqs_int* cap, eqs_int* nbytes, eqs_int* ios);

// ============================================================================
// eqhost: settings
// ============================================================================

// Integer setting: "STD", "OUT", "ERR", "CFG", "LUN1", "RPT" (unit numbers),
// "SPAR", "ITER", "MNDX", "DEQS". Keys are matched without trailing blanks.
// An unknown key gives 0.
eqs_int EQS_INT(const char* key, eqs_len key_len);
// Text setting: "MDL" (current model name), "MDIR" (model directory).
// The result is blank-padded or cut to the buffer; an unknown key gives blanks.
void EQS_CHAR(char* result, eqs_len result_len, const char* key, eqs_len key_len);
// Real setting: "DDX" (relative finite-difference step), "DOFF" (offset).
double EQS_DBLE(const char* key, eqs_len key_len);

// ============================================================================
// eqhost: text routines
// ============================================================================

// Length without trailing blanks (0 when blank).
eqs_int EQS_STRLEN(const char* text, eqs_len text_len);
// Upper-cased, lower-cased, left-justified copy into the result buffer.
void EQS_UPPER(char* result, eqs_len result_len, const char* text, eqs_len text_len);
void EQS_LOWER(char* result, eqs_len result_len, const char* text, eqs_len text_len);
void EQS_LTRIM(char* result, eqs_len result_len, const char* text, eqs_len text_len);
// True when the first character is a decimal digit.
eqs_log EQS_ISDIGIT(const char* ch, eqs_len ch_len);

}  // extern "C"
