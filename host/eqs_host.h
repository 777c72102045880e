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
// one record. EQS_RECREAD reads the next record: its first CAP bytes at most
// into BUF, its whole length into NBYTES (a read may take less than the
// record holds). IOS set: 0 done, -1 end of file, 1 unit not open,
// 3 damaged or truncated record.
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

// Length without trailing blanks, NUL characters counting as blanks.
eqs_int EQS_STRLENB(const char* text, eqs_len text_len);

// Integer and real value of a text (leading and trailing blanks ignored; a
// real may carry an E or D exponent and lack its leading digit). A text that
// is not a number (for a real: not a finite one) gives 0 and adds 1 to IERR
// (added).
eqs_int EQS_ATOI(const char* text, eqs_int* ierr, eqs_len text_len);
double EQS_ATOD(const char* text, eqs_int* ierr, eqs_len text_len);

// ============================================================================
// eqhost: files and configuration reading
// ============================================================================

// Open directory + name + "." + extension on UNIT. SPEC is a comma-separated
// list of KEY=VALUE specifiers (blanks and case ignored): STATUS=OLD|NEW|
// UNKNOWN|REPLACE, READONLY, FORM=FORMATTED|UNFORMATTED, ACCESS=SEQUENTIAL.
// An existing file is found whatever the case of its extension; STATUS=NEW
// replaces an existing file. NAME must be a plain file name (no separators,
// no ".."). A unit already open is closed first. STATUS=OLD opens an existing
// file for reading; UNKNOWN (the default) reads an existing file and creates
// a missing one. A file that cannot be opened for writing is reported on the
// console and the unit then writes to the console. STATUS added (1 on failure).
void EQS_OPEN(const eqs_int* unit, const char* dir, const char* name, const char* ext, const char* spec,
              eqs_int* status, eqs_len dir_len, eqs_len name_len, eqs_len ext_len, eqs_len spec_len);
// Close UNIT ("STATUS=KEEP"; "STATUS=DELETE" removes the file). A unit that is
// not open is left as it is. STATUS added (1: a specifier not understood, the
// file could not be written out or removed).
void EQS_CLOSE(const eqs_int* unit, const char* spec, eqs_int* status, eqs_len spec_len);

// Next statement of a configuration file open on UNIT.
// Statement form: keyword words [ "(" unit ")" ] [ "=" value ]; the keyword
// words are the blank-separated words before the first "=" or "("; the value
// runs from the first non-blank after "=" (or after ")") to the last non-blank
// of the line. Blank lines and lines whose first non-blank character is "!",
// "#" or "*" are skipped (they still count in LINENO).
// NSTEMS stems are returned: the first four letters of each keyword word,
// upper-cased, blank-filled; blanks where there is no such word.
// EOF is set (1) when no statement is left; LINE (80 characters) holds the
// statement with tabs as blanks; VFIRST..VLAST is the value (VFIRST = VLAST+1
// when empty); PFIRST..PLAST the text inside the parentheses (both 0 when
// there are none); WORDA the column of "=" (0 if none); WORDB the number of
// keyword words; LINELEN the characters kept (at most 80); LINENO is advanced
// by one for every line read. IERR added: a line longer than 80 characters
// (it is delivered cut), an unclosed "(", a unit that cannot be read (EOF is
// then set too); a one-line message goes to the "ERR" unit (to the console
// when "ERR" is not open).
void EQS_KEYWORD(const eqs_int* unit, const eqs_int* nstems, char* stems, eqs_log* eof, char* line, eqs_int* vfirst,
                 eqs_int* vlast, eqs_int* pfirst, eqs_int* plast, eqs_int* worda, eqs_int* wordb, eqs_int* linelen,
                 eqs_int* lineno, eqs_int* ierr, eqs_len stems_len, eqs_len line_len);

// Name list of the value field LINE(VFIRST:VLAST): names separated by commas
// (by blanks when a line has no comma), quotes protect inner blanks, a trailing
// "&" or "," continues the list on the next statement line of UNIT (LINE,
// LINELEN and LINENO are then updated; blank and comment lines are passed
// over). At most CAP names go to NAMES(1..COUNT); entries beyond COUNT are
// left as they were. STATUS added: more than CAP names, an empty item, an
// unclosed quote, a name longer than its field (stored cut), a continuation
// line longer than LINE, end of file while continuing (one-line messages as
// EQS_KEYWORD writes them).
void EQS_READNAME(const eqs_int* unit, char* line, eqs_int* linelen, eqs_int* lineno, const eqs_int* vfirst,
                  const eqs_int* vlast, char* names, eqs_int* count, const eqs_int* cap, eqs_int* status,
                  eqs_len line_len, eqs_len names_len);

// Numbers of the value field, in the same list form as EQS_READNAME, into
// VALUES(1..COUNT), at most CAP. IERR added: a number that does not parse
// (its place gets 0), more than CAP numbers, and the list errors of
// EQS_READNAME.
void EQS_READDBLE(const eqs_int* unit, char* line, eqs_int* linelen, eqs_int* lineno, const eqs_int* vfirst,
                  const eqs_int* vlast, double* values, eqs_int* count, const eqs_int* cap, eqs_int* ierr,
                  eqs_len line_len);

// The unit text inside the parentheses LINE(PFIRST:PLAST), left-trimmed, into
// UNIT_TEXT; NCHAR its length without blanks (0: no unit).
void EQS_RDPAREN(const char* line, const eqs_int* pfirst, const eqs_int* plast, char* unit_text, eqs_int* nchar,
                 eqs_len line_len, eqs_len unit_len);

// Split a typed path into directory (up to and including the last "/") and
// model name (the rest, without a trailing ".CFG" of any case). IERR added:
// a blank name, a directory longer than its field, a name longer than its
// field (nothing is cut silently: both results are then blank and a one-line
// message goes to the console).
void EQS_EXTRACT(const char* path, char* dir, char* name, eqs_int* ierr, eqs_len path_len, eqs_len dir_len,
                 eqs_len name_len);

// Does directory + name + "." + extension exist (extension of any case)?
// WHAT is "EXIST"; ANSWER is not written; UNIT is not read. STATUS added when
// the inquiry itself fails (a name that is not a plain name, another WHAT).
void EQS_INQUIRE(const eqs_int* unit, const char* dir, const char* name, const char* ext, const char* what,
                 char* answer, eqs_log* exists, eqs_int* status, eqs_len dir_len, eqs_len name_len, eqs_len ext_len,
                 eqs_len what_len, eqs_len answer_len);

// Do the stored "MPD" or "MVD" data (or another model-file kind) of a model
// exist? STATUS added on failure (a name that is not plain, an unknown kind).
void EQS_INQMDL(const char* dir, const char* name, const char* kind, eqs_log* exists, eqs_int* status,
                eqs_len dir_len, eqs_len name_len, eqs_len kind_len);

// ============================================================================
// eqhost: console
// ============================================================================

// Write PROMPT to the console and return the answer as typed (not
// upper-cased), blank-padded to the result; an empty answer gives DEFAULT.
// When no input is left the answer is "QUIT", so every dialogue ends. An
// answer longer than the result is refused on the console and asked again.
void EQS_CHARANS(char* answer, eqs_len answer_len, const char* prompt, const char* dflt, eqs_len prompt_len,
                 eqs_len dflt_len);
void EQS_CLRSCRN();
// Wait for the user (one line of input; returns at once when there is none).
void EQS_PAUSE();
// Start a new page on a report unit (a line holding a form feed).
void EQS_PAGE(const eqs_int* unit);

// ============================================================================
// eqhost/eqtools: build workspaces
// ============================================================================

// Build initialisation with the builder's first four arguments: zero-fills RW.
void EQS_INIT(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw);

// Place the build arrays in the builder's workspaces. KIND is 1. The 24
// offsets are 1-based positions: 1..4 in RW (initial values, lower, upper and
// third bounds: 1, NVAR+1, 2*NVAR+1, 3*NVAR+1), 5..11 in IW (two index arrays
// of NVAR, five integer arrays handed to the host), 12 a count (not a
// position), 13 and 14 in IW (column and row lists of NNZ), 15..24 in CW
// (labels 30*NVAR, names 65*NVAR, equation names 40*NEQN, seven flag arrays
// of NVAR). TAIL_R, TAIL_I, TAIL_C: the free space left at the end of each
// workspace. Only the lengths reach this routine: the owner of the
// workspaces (the host's build tool) zero- and blank-fills them before it
// calls a builder. STATUS added (too small a workspace, KIND other than 1,
// a negative count; a message goes to U_STD and U_OUT).
void EQS_MDLPTR(const eqs_int* kind, const eqs_int* nvar, const eqs_int* neqn, const eqs_int* nnz, eqs_int* o1,
                eqs_int* o2, eqs_int* o3, eqs_int* o4, eqs_int* o5, eqs_int* o6, eqs_int* o7, eqs_int* o8,
                eqs_int* o9, eqs_int* o10, eqs_int* o11, eqs_int* o12, eqs_int* o13, eqs_int* o14, eqs_int* o15,
                eqs_int* o16, eqs_int* o17, eqs_int* o18, eqs_int* o19, eqs_int* o20, eqs_int* o21, eqs_int* o22,
                eqs_int* o23, eqs_int* o24, const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw,
                eqs_int* tail_r, eqs_int* tail_i, eqs_int* tail_c, const eqs_int* u_std, const eqs_int* u_out,
                eqs_int* status);

// ============================================================================
// eqfiles / eqhost: model files
// ============================================================================
// The files, their layout and the C++ readers: host/modelfiles/modelfiles.h. Every
// write is atomic (a failed write leaves the earlier file), refuses reals
// that are not finite and names that are not plain names. A title box is
// five lines of the passed length.

// The model definition of a standard family's build. Writes the model files
// as far as general-options word 1 (the build level) asks; nothing is
// written when NERR is already non-zero or a value is not finite. NERR added.
void EQS_MDLFILE(eqs_int* gopt, const char* dir, const char* name, const char* tbox, const eqs_int* nvar,
                 const eqs_int* neqn, const eqs_int* n3, const eqs_int* n4, const eqs_int* nnz, const double* x0,
                 const double* lo, const double* up, const double* b3, const eqs_int* idx1, const eqs_int* idx2,
                 const eqs_int* ia1, const eqs_int* ia2, const eqs_int* ia3, const eqs_int* ia4, const eqs_int* ia5,
                 const eqs_int* icount, const eqs_int* cols, const eqs_int* rows, const char* labels,
                 const char* vnames, const char* enames, const char* f1, const char* f2, const char* f3,
                 const char* f4, const char* f5, const char* fstream, const char* f7, const char* entry,
                 const char* kind, const eqs_int* ti_n, const eqs_int* ti, const eqs_int* tr_n, const double* tr,
                 const eqs_int* tc_n, const char* tc, const eqs_int* mfctx, const eqs_int* u1, const eqs_int* u2,
                 eqs_int* nerr, eqs_len dir_len, eqs_len name_len, eqs_len tbox_len, eqs_len lab_len,
                 eqs_len vn_len, eqs_len en_len, eqs_len f1_len, eqs_len f2_len, eqs_len f3_len, eqs_len f4_len,
                 eqs_len f5_len, eqs_len fs_len, eqs_len f7_len, eqs_len entry_len, eqs_len kind_len,
                 eqs_len tc_len);

// Model parameter data: SEL 0 writes, 1 reads. In read mode TEXT receives the
// title line, NVAR, NEQN, N3, N4 the stored counts, LINE the entry-routine
// part of the stored text line; the other words receive what was stored.
// W13 is the density (a real). STATUS added.
void EQS_MPDFIL(const char* dir, const char* name, char* text, const eqs_int* mfctx, eqs_int* nvar, eqs_int* neqn,
                eqs_int* n3, eqs_int* n4, eqs_int* w9, eqs_int* w10, eqs_int* w11, eqs_int* w12, double* w13,
                char* line, eqs_int* fl1, eqs_int* fl2, eqs_int* fl3, char* c1, eqs_int* w19, eqs_int* w20,
                const eqs_int* sel, eqs_int* status, eqs_len dir_len, eqs_len name_len, eqs_len text_len,
                eqs_len line_len, eqs_len c1_len);

// Model variable data: SEL 0 writes, 1 reads. Arrays: R1 values, R2 lower,
// R3 upper, R4 third bounds (NVAR each), I1, I2 index arrays (N3, N4 long),
// I3 integer list (NVAR-NEQN+1), labels 30, names 65, equation names 40 per
// equation, seven flag arrays of one character per variable. The character
// arrays always have the widths 30, 65, 40 and 1 whatever lengths are
// passed. Reading needs NVAR, NEQN, N3, N4 to be the stored counts (those
// the model's parameter data give) and writes at most NVAR equation names.
// STATUS: the caller presets 1; on failure it is set to 0.
void EQS_MVDFIL(const char* dir, const char* name, char* text, const eqs_int* mfctx, eqs_int* nvar, eqs_int* neqn,
                eqs_int* n3, eqs_int* n4, double* r1, double* r2, double* r3, double* r4, eqs_int* i1, eqs_int* i2,
                eqs_int* i3, char* labels, char* vnames, char* enames, char* f1, char* f2, char* f3, char* f4,
                char* f5, char* fstream, char* f7, const eqs_int* sel, eqs_int* status, eqs_len dir_len,
                eqs_len name_len, eqs_len text_len, eqs_len lab_len, eqs_len vn_len, eqs_len en_len,
                eqs_len f1_len, eqs_len f2_len, eqs_len f3_len, eqs_len f4_len, eqs_len f5_len, eqs_len fs_len,
                eqs_len f7_len);

// Model collocation data of a distributed model: NVP variables per point,
// NLUMP lumped variables, equation counts of the later points and of point 1,
// NSPL splines (at most MAXSPL), ZLAST the start of the last spline, BP the
// break points (NSPL+1 values from position 1), NPTS the points of each
// spline (order + 1), X_PT1 and X_LAST the values at the first and last
// point, the point-variable names (65) and the lumped texts. COUNTER is not
// changed. Nothing is written when NERR is already non-zero. NERR added.
void EQS_MCDFIL(const char* dir, const char* name, const char* title, const eqs_int* nvp, const eqs_int* nlump,
                const eqs_int* ne_later, const eqs_int* ne_pt1, const eqs_int* ne_later2, const eqs_int* nspl,
                const eqs_int* maxspl, const eqs_int* zero, const double* zlast, const eqs_int* one, const double* bp,
                const eqs_int* npts, const eqs_int* idx2a, const eqs_int* idx2b, eqs_int* counter, const eqs_int* nvp2,
                const double* x_pt1, const double* x_last, const char* names, const char* lump_txt, const double* xl_a,
                const double* xl_b, eqs_int* nerr, eqs_len dir_len, eqs_len name_len, eqs_len title_len,
                eqs_len names_len, eqs_len lump_len);

// Model sparsity data: the column list in row order, the row pointers and the
// variable groups. SEL is 0 and is not changed. STATUS added.
void EQS_MSDFIL(const char* dir, const char* name, const char* tbox, const eqs_int* nvar, const eqs_int* neqn,
                const eqs_int* nnz, const eqs_int* cols, const eqs_int* rowptr, const eqs_int* grp, eqs_int* sel,
                eqs_int* status, eqs_len dir_len, eqs_len name_len, eqs_len tbox_len);

// Plant parameter data. STATUS added.
void EQS_PPDFIL(const char* dir, const char* name, const char* tbox, const eqs_int* mfctx, const eqs_int* nvar,
                const eqs_int* nnz, eqs_int* w0, eqs_int* sel, eqs_int* status, eqs_len dir_len, eqs_len name_len,
                eqs_len tbox_len);

// ============================================================================
// KRT: instance identity
// ============================================================================

// At set-up (INFO 1) record SLOT for the current model (setting "MDL"); a
// slot below 1 is not recorded. On every other call write the recorded slot
// of the model being evaluated into SLOT (left as it is when none is
// recorded). Always return the model's name (32 characters) and its units:
// LUERR the console ("STD"), LURPT the report unit ("RPT"), LULOG the log
// ("OUT"). INFO is changed (to -1) only when the host refuses the call.
void EQS_MODLINIT(eqs_int* slot, char* name, eqs_int* luerr, eqs_int* lurpt, eqs_int* lulog, eqs_int* info,
                  eqs_len name_len);

// ============================================================================
// eqhost: the distributed-model driver
// ============================================================================

// The entry routine of a distributed family, called once per collocation
// point (23 arguments; 3, 4, 12, 13 and 18 to 21 are not read). Argument 15
// is the point's share, two integers: the rows of its residual slice and, in
// mode 7, the count NZ_tot must reach with the point's values (0 in the
// other modes); a family may refuse a point whose counts differ before it
// writes anything.
typedef void (*EQS_DistEntry)(eqs_int* nvar, eqs_int* neqn, void* a3, void* a4, double* xp, double* xl, double* zp,
                              double* f, double* a, double* dxp, double* dwt, void* a12, void* a13, eqs_int* cpt,
                              void* a15, double* a16, eqs_int* nz_tot, void* a18, void* a19, void* a20, void* a21,
                              eqs_int* ideriv, eqs_int* info);

// Block of a distributed model: MODE 1 finds or assigns a block (at most
// MAXBLK), any other mode only looks it up. MODE is set to -1 on failure and
// left unchanged on success.
void QLVIDX(const char* mdlname, eqs_int* iblk, const eqs_int* maxblk, eqs_int* mode, eqs_len mdlname_len);
// Record the capacities of the lent block storage (1000, 10, 5); INFO is set
// to -1 when they are too small for what the driver keeps.
void EQS_QLVPAR(const eqs_int* cap_real, const eqs_int* cap_rec, const eqs_int* cap5, eqs_int* info);
// Evaluate one distributed block through its entry routine, point by point,
// and its junction rows (52 arguments; see host/driver/qlv.h for the
// storage and host/driver/qlvdriver.h for the block layout, the modes and
// what the driver keeps in the storage). INFO: -1 on the driver's own failures (with a message),
// or the negative INFO an entry call returned.
void EQS_QLVMSQLV(const eqs_int* nvar, const eqs_int* neqn, double* f, double* x, double* scr1, eqs_int* w1,
                  eqs_int* w2, eqs_int* w3, eqs_int* w4, eqs_int* w5, eqs_int* w6, eqs_int* w7, const eqs_int* c10,
                  const eqs_int* c5, eqs_int* w8, eqs_int* w9, eqs_int* w10, eqs_int* rec11, eqs_int* rec10a,
                  eqs_int* rec10b, const eqs_int* c1000, double* ra1, double* ra2, double* ra3, double* ra4,
                  eqs_int* w11, eqs_int* w12, const eqs_int* c72751, eqs_int* w13, eqs_int* w14, eqs_int* w15,
                  eqs_int* w16, eqs_int* w17, eqs_int* w18, eqs_int* w19, eqs_int* w20, eqs_int* w21, eqs_int* w22,
                  eqs_int* w23, double* work, double* scr2, double* scr3, double* scr4, double* scr5, double* scr6,
                  eqs_int* info, double* a, eqs_int* w24, eqs_int* ideriv, const eqs_int* jcol, const eqs_int* irow,
                  EQS_DistEntry entry);
// "ORDER" of the current element, "POINT" place of the current point in it;
// -1 outside a driver call or for another key.
eqs_int EQS_QLVINFO(const char* key, eqs_len key_len);
// Value of point variable IVAR of the block's stored profile at ZPOS (Lagrange
// interpolation over the element holding ZPOS; an inner boundary belongs to
// the element that begins there). Written into RESULT and returned; RESULT
// is left as it was for a position outside the length.
double QLVVAL(const eqs_int* w_a6, const eqs_int* w_a12, const eqs_int* rec10, const eqs_int* c10, const double* wk39,
              const double* wk35, const double* wk32, const double* wk31, const eqs_int* ivar, const double* zpos,
              const eqs_int* w_a11, const eqs_int* rec11, double* result);
// The Jacobian row of FACT x QLVVAL: order+1 values after position K of A,
// in point order; K is advanced.
void EQS_QLVJZINT(const eqs_int* w_a12, const eqs_int* rec10, const eqs_int* c10, const double* wk35,
                  const double* wk32, const double* wk31, const double* zpos, const eqs_int* w_a11,
                  const eqs_int* rec11, const double* fact, double* a, eqs_int* k, eqs_int* mode);

// ============================================================================
// eqtools: engineering units
// ============================================================================
// Unit texts are matched without regard to case, leading and trailing blanks
// and blanks around "/". Codes are positive; 0 is no unit. Status words are
// added (1 on failure).

// The host's current unit of the class of EXAMPLE: its CODE and LABEL (the
// unit's text). Unknown example: CODE 0, LABEL blank, IERR + 1. From the
// first call on the host keeps its current units for the life of the
// process (a model may keep what it was given); while it cannot (the
// settings it holds are at their most), every call is answered as for an
// unknown example, with a host message that says why.
void EQS_EUCDEF(const char* example, char* label, eqs_int* code, eqs_int* ierr, eqs_len example_len,
                eqs_len label_len);
// The code of exactly that unit. Unknown: CODE 0, IERR + 1.
void EQS_EUCINDEX(const char* unit, eqs_int* code, eqs_int* ierr, eqs_len unit_len);
// The class of a unit. Invalid code: CLS 0, IERR + 1.
void EQS_EUCCLASS(const eqs_int* code, eqs_int* cls, eqs_int* ierr);
// The text of a unit. Code <= 0: blank, no error; unknown code: blank, IERR + 1.
void EQS_EUCUNIT(const eqs_int* code, char* text, eqs_int* ierr, eqs_len text_len);
// Y = X converted from unit FROM to unit TO, offsets included (X and Y may be
// one word). Units of different classes convert by their factors without an
// error; an invalid code leaves Y = X and adds 1 to IERR.
void EQS_EUCX(const eqs_int* from, const eqs_int* to, const double* x, double* y, eqs_int* ierr);
// Factor and offset of a unit group: the units with exponent 0 (multiplied)
// on the left, those with +1/-1 on the right: left = FACTOR x right + OFFSET.
// An offset arises only for one left and one right unit with offsets. Amount
// units count as the mass units of the same name (1 lbmol as 1 lb). A code
// <= 0 in the group gives FACTOR 1, OFFSET 0 without error; an unknown code
// or a bad exponent leaves FACTOR, adds 1 to IERR and writes a message to
// LUERR and LULOG.
void EQS_EUCCONV(const eqs_int* codes, const eqs_int* expo, const eqs_int* n, double* factor, double* offset,
                 const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr);
// Forward derivative of EQS_EUCX: G_Y(k) = factor x G_X(k), k = 1..G_P.
void G_EQS_EUCX(const eqs_int* g_p, const eqs_int* from, const eqs_int* to, const double* x, const double* g_x,
                const eqs_int* ldg_x, double* y, double* g_y, const eqs_int* ldg_y, eqs_int* ierr);

// ============================================================================
// eqtools: component data
// ============================================================================
// Names are matched without regard to case, with the aliases of the component
// database. Lists of n <= 0 do nothing. An invalid component number gives 0
// (or blanks) for its element and adds 1 to IERR; the other elements go on.

// Initialise component and unit data (repeatable). IERR added.
void EQS_KRTINIT(eqs_int* ierr);
// Component number of a name (0 and IERR + 1 when the host does not hold it).
void EQS_COMPLOAD(const char* name, eqs_int* num, eqs_int* ierr, eqs_len name_len);
// Molecular weights, normal boiling points (degrees Rankine), specific
// gravities (60/60 F) of N components.
void EQS_COMPMW(const eqs_int* n, const eqs_int* nums, double* mw, eqs_int* ierr);
void EQS_COMPNBP(const eqs_int* n, const eqs_int* nums, double* nbp, eqs_int* ierr);
void EQS_COMPSPGR(const eqs_int* n, const eqs_int* nums, double* sg, eqs_int* ierr);
// Atoms of C, H, O, N, S per molecule: CHONS(5, N).
void EQS_GETCHONS(const eqs_int* n, const eqs_int* nums, double* chons, eqs_int* ierr);
// Full names and abbreviations (at most 12 characters, no blanks).
void EQS_COMPNAME(const eqs_int* n, const eqs_int* nums, char* names, eqs_int* ierr, eqs_len names_len);
void EQS_COMPABBR(const eqs_int* n, const eqs_int* nums, char* abbr, eqs_int* ierr, eqs_len abbr_len);
// Position (1..N) in NUMS of the component that ABBR names; 0 when absent.
void EQS_SPCIDX(const eqs_int* n, const eqs_int* nums, const char* abbr, eqs_int* pos, eqs_len abbr_len);
// Mean molecular weight sum(x_i MW_i) of a composition.
void EQS_STREAMMW(const eqs_int* n, const eqs_int* nums, const double* x, double* mw);
void G_EQS_STREAMMW(const eqs_int* g_p, const eqs_int* n, const eqs_int* nums, const double* x, const double* g_x,
                    const eqs_int* ldg_x, double* mw, double* g_mw, const eqs_int* ldg_mw);
// Write computed lump properties back into the component data.
void EQS_PSUPDATE(const char* names, const eqs_int* n, const eqs_int* nums, const double* p1, const double* p2,
                  const double* p3, const double* p4, const double* p5, const double* p6, const double* p7,
                  const double* p8, const double* p9, const double* p10, const double* p11, const double* p12,
                  const double* p13, const double* p14, const double* p15, const eqs_int* i1, const eqs_int* i2,
                  const eqs_int* i3, const eqs_int* i4, const eqs_int* i5, const eqs_int* i6, const eqs_int* lustd,
                  const eqs_int* luout, eqs_int* ierr, eqs_len names_len);

// ============================================================================
// eqtools: thermodynamic properties
// ============================================================================
// Thermo options: 75 words per instance, preset -1 by the caller. Words 3, 4,
// 5 and 7 hold the unit codes of temperature, pressure, molar enthalpy and
// molar volume (<= 0: the host's current unit); the others are the host's.

// KEY "Initialize" (TEXT holds 75, the record length) fills the record with
// the host's defaults; KEY "Thermo Properties" (TEXT the list, e.g.
// "Z, V, H") selects the properties. ZERO and IWORD are not written. IERR added.
void EQS_THERMOP(const char* mdl, const eqs_int* zero, const char* key, const eqs_int* iword, const char* text,
                 eqs_int* topt, eqs_int* ierr, eqs_len mdl_len, eqs_len key_len, eqs_len text_len);
// Offer a configuration statement to the thermodynamic reader; HANDLED is
// set to 1 when it took it. A statement it does not know: HANDLED 0, nothing
// written, IERR unchanged.
void EQS_THERMCFG(const char* mdl, eqs_log* handled, const char* line, const eqs_int* linelen, const eqs_int* lineno,
                  const eqs_int* pfirst, const eqs_int* plast, const eqs_int* vfirst, const eqs_int* vlast,
                  const char* st1, const char* st2, const char* st3, eqs_int* topt, eqs_int* i1, eqs_int* i2,
                  char* text48, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr, eqs_len mdl_len,
                  eqs_len line_len, eqs_len st1_len, eqs_len st2_len, eqs_len st3_len, eqs_len text_len);
// Check that the components can be evaluated with the thermo options. K1..K5
// are not written. IERR added (with a message to LUERR and LULOG).
void EQS_THERMCHK(const char* mdl, const char* names, const eqs_int* n, const eqs_int* nums, const eqs_int* topt,
                  const eqs_int* k1, const eqs_int* k2, const eqs_int* k3, const eqs_int* k4, const eqs_int* k5,
                  const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr, eqs_len mdl_len, eqs_len names_len);
// Properties at T, P of the vapour composition Y (PHASE 1) or the liquid
// composition X (PHASE -1); compositions may be unnormalised (molar flows).
// Results (20 words each): RV(1) Z, RV(2) molar volume, RV(3) molar
// enthalpy, RV(7) heat capacity per mass, RV(10) viscosity, RV(11) thermal
// conductivity; RL(2) liquid molar volume at 60 F and 1 atm. R3..R6 receive
// at most N values each. IERR added.
void EQS_THERMO(const eqs_int* topt, const eqs_int* phase, const eqs_int* n, const eqs_int* nums, const double* x,
                const double* y, const double* t, const double* p, double* rl, double* rv, double* r3, double* r4,
                double* r5, double* r6, eqs_int* ierr);
// EQS_THERMO with the derivative block D (2N+4 words): molar volume by y1..yN,
// by T, by P, then molar enthalpy by y1..yN, by T, by P (the y taken as the
// unnormalised entries).
void EQS_THERMODX(const eqs_int* topt, const eqs_int* phase, const eqs_int* n, const eqs_int* nums, const double* x,
                  const double* y, const double* t, const double* p, double* rl, double* rv, double* r3, double* r4,
                  double* r5, double* d, eqs_int* ierr);
// Forward derivative of EQS_THERMO (X, Y, T, P, RL, RV, R3, R4, R5 active).
void G_EQS_THERMO(const eqs_int* g_p, const eqs_int* topt, const eqs_int* phase, const eqs_int* n, const eqs_int* nums,
                  const double* x, const double* g_x, const eqs_int* ldg_x, const double* y, const double* g_y,
                  const eqs_int* ldg_y, const double* t, const double* g_t, const eqs_int* ldg_t, const double* p,
                  const double* g_pr, const eqs_int* ldg_pr, double* rl, double* g_rl, const eqs_int* ldg_rl,
                  double* rv, double* g_rv, const eqs_int* ldg_rv, double* r3, double* g_r3, const eqs_int* ldg_r3,
                  double* r4, double* g_r4, const eqs_int* ldg_r4, double* r5, double* g_r5, const eqs_int* ldg_r5,
                  double* r6, eqs_int* ierr);

// ============================================================================
// eqtools: guarded math
// ============================================================================

// Exponential continued linearly above 700.
double EQS_DEXP(const double* x);
void EQS_DEXPDX(const double* x, double* y, double* dydx);
double G_EQS_DEXP(const eqs_int* g_p, const double* x, const double* g_x, const eqs_int* ldg_x, double* g_y,
                  const eqs_int* ldg_y);
// Natural logarithm continued linearly below 1e-6 (slope 1e6).
double EQS_DLN(const double* x);
double G_EQS_DLN(const eqs_int* g_p, const double* x, const double* g_x, const eqs_int* ldg_x, double* g_y,
                 const eqs_int* ldg_y);
// Signed square root with a linear band inside |x| < 1e-30.
double EQS_DSQRT(const double* x);
// Guarded signed power: x^p with a polynomial bridge inside |x| <= EPS for
// p < 1. DYDX and DYDP are written only when LDERIV is true.
void EQS_EPOWDX(const double* x, const double* p, double* y, double* dydx, double* dydp, const double* eps,
                const eqs_log* lderiv);
void G_EQS_EPOWDX(const eqs_int* g_p, const double* x, const double* g_x, const eqs_int* ldg_x, const double* p,
                  const double* g_pw, const eqs_int* ldg_pw, double* y, double* g_y, const eqs_int* ldg_y,
                  double* dydx, double* dydp, const double* eps, const eqs_log* lderiv);

// ============================================================================
// eqtools: model structure
// ============================================================================

// Add one non-zero: COUNT + 1, ROWS(COUNT) = ROW, COLS(COUNT) = COL. The two
// flags, the kind and ARG4 are kept for the sparsity listings only.
void EQS_NEXT_NZ(const eqs_log* flag1, const eqs_log* flag2, const eqs_int* kind, const eqs_log* arg4,
                 const eqs_int* row, eqs_int* count, eqs_int* rows, eqs_int* cols, const eqs_int* col);
// Compare two counts (context 1 set-up, 2 build); on a mismatch write a
// message naming both counts to LUERR and LULOG and add 1 to IERR.
void EQS_NVARCHK(const char* mdl, const eqs_int* context, const eqs_int* n1, const eqs_int* n2, const eqs_int* luerr,
                 const eqs_int* lulog, eqs_int* ierr, eqs_len mdl_len);
void EQS_MEQNCHK(const char* mdl, const eqs_int* context, const eqs_int* n1, const eqs_int* n2, const eqs_int* luerr,
                 const eqs_int* lulog, eqs_int* ierr, eqs_len mdl_len);
void EQS_NZCHK(const char* mdl, const eqs_int* context, const eqs_int* n1, const eqs_int* n2, const eqs_int* luerr,
               const eqs_int* lulog, eqs_int* ierr, eqs_len mdl_len);
// Put the (column, row) pairs into row order (SEL 2), keeping the declared
// order within a row. STATUS added.
void EQS_MSDSORT(const eqs_int* sel, eqs_int* cols, eqs_int* rows, const eqs_int* nnz, const eqs_int* u1,
                 const eqs_int* u2, eqs_int* status);
// Group the variables of a row-ordered pattern into derivative directions so
// that no two variables of one equation share a direction: GRP(NVAR) the
// direction of each variable, NGROUPS their number, ROWPTR(NEQN+1) the row
// starts, GROUPLIST(NVAR+2) group starts, WORK(WORKLEN) scratch. STATUS: the
// caller presets 1; any other value on return is a failure (0 counts out of
// range, 2 rows out of range or order, 3 a column out of range).
void EQS_GROUP(const eqs_int* neqn, const eqs_int* nvar, const eqs_int* nnz, const eqs_int* rows, const eqs_int* cols,
               eqs_int* grp, eqs_int* ngroups, eqs_int* result2, eqs_int* status, eqs_int* rowptr,
               eqs_int* grouplist, eqs_int* work, const eqs_int* worklen);
// The host's group limit: the most directions of one Jacobian pass (1..100).
eqs_int EQS_MAXGROUP();
// Check a row-ordered pattern: row starts from 1 and non-decreasing, columns
// in range, no duplicate entry in a row. The columns are those EQS_GROUP last
// grouped; an equation without entries is sound. STATUS: 0 sound, otherwise
// failed (the fault is named in a line on the "OUT" unit).
void EQS_SPSCHK(const eqs_int* nvar, const eqs_int* neqn, const eqs_int* rowptr, const eqs_int* grouplist,
                const char* flags, const char* labels, const char* enames, eqs_int* status, eqs_len flags_len,
                eqs_len labels_len, eqs_len enames_len);

// ============================================================================
// eqtools: general options and report helpers
// ============================================================================
// General options: 50 words. Word 1 build level (0 ALL, 1 COUNTONLY or NONE,
// 2 MVDONLY, 4 MSDONLY), word 2 sparsity report of a build, word 3 the
// Jacobian's INFORMATION box, word 5 the derivative option (IDERIV), word 6
// set by the builders, word 7 report units (the statements and their codes:
// host/config/genopts.h and EQS_GENCFG).

// Preset the title (blank), the report option ("FULL") and the general
// options (NGOPT words) before a configuration file is read.
void EQS_GENINIT(char* title, char* repopt, eqs_int* gopt, const eqs_int* ngopt, eqs_len title_len,
                 eqs_len repopt_len);
// Offer a statement to the general reader; HANDLED is set to 1 when it took
// it (also when its value was wrong: then a box and IERR + 1).
void EQS_GENCFG(const char* mdl, const eqs_int* namelen, eqs_log* handled, const char* line, const eqs_int* linelen,
                const eqs_int* lineno, const eqs_int* pfirst, const eqs_int* plast, const eqs_int* vfirst,
                const eqs_int* vlast, const char* stems, char* title, char* repopt, eqs_int* gopt,
                const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr, eqs_len mdl_len, eqs_len line_len,
                eqs_len stems_len, eqs_len title_len, eqs_len repopt_len);
// Sparsity listings of a build: the profile of the pattern last declared
// through EQS_NEXT_NZ, and a summary.
void EQS_SPRPROF(const eqs_int* rows, const eqs_int* cols, const char* labels, const char* enames,
                 const eqs_int* unit, eqs_len labels_len, eqs_len enames_len);
void EQS_SPRRPT(const eqs_int* unit, const eqs_int* nvar, const eqs_int* neqn, const eqs_int* nnz,
                const eqs_int* rows, const eqs_int* cols, const eqs_log* detail, const char* labels,
                const char* enames, eqs_len labels_len, eqs_len enames_len);
// TEXT centred in the first WIDTH characters of OUT, the rest blank.
void EQS_STRCENT(char* out, const char* text, const eqs_int* width, eqs_len out_len, eqs_len text_len);
// Blanks between the first and last non-blank character become "_".
void EQS_BLNK2BAR(char* name, eqs_len name_len);

}  // extern "C"
