// The 182 positions of the layout as separate arguments of the calling form
// (the offsets routine's outputs 3 .. 184, the pattern routine's inputs 8 .. 189).
#pragma once

// Parameter lists: outputs of the offsets routine, inputs of the pattern routine.
#define RRYL_POSITION_OUTPUTS \
  eqs_int* p3, eqs_int* p4, eqs_int* p5, eqs_int* p6, eqs_int* p7, eqs_int* p8, eqs_int* p9, \
  eqs_int* p10, eqs_int* p11, eqs_int* p12, eqs_int* p13, eqs_int* p14, eqs_int* p15, eqs_int* p16, \
  eqs_int* p17, eqs_int* p18, eqs_int* p19, eqs_int* p20, eqs_int* p21, eqs_int* p22, eqs_int* p23, \
  eqs_int* p24, eqs_int* p25, eqs_int* p26, eqs_int* p27, eqs_int* p28, eqs_int* p29, eqs_int* p30, \
  eqs_int* p31, eqs_int* p32, eqs_int* p33, eqs_int* p34, eqs_int* p35, eqs_int* p36, eqs_int* p37, \
  eqs_int* p38, eqs_int* p39, eqs_int* p40, eqs_int* p41, eqs_int* p42, eqs_int* p43, eqs_int* p44, \
  eqs_int* p45, eqs_int* p46, eqs_int* p47, eqs_int* p48, eqs_int* p49, eqs_int* p50, eqs_int* p51, \
  eqs_int* p52, eqs_int* p53, eqs_int* p54, eqs_int* p55, eqs_int* p56, eqs_int* p57, eqs_int* p58, \
  eqs_int* p59, eqs_int* p60, eqs_int* p61, eqs_int* p62, eqs_int* p63, eqs_int* p64, eqs_int* p65, \
  eqs_int* p66, eqs_int* p67, eqs_int* p68, eqs_int* p69, eqs_int* p70, eqs_int* p71, eqs_int* p72, \
  eqs_int* p73, eqs_int* p74, eqs_int* p75, eqs_int* p76, eqs_int* p77, eqs_int* p78, eqs_int* p79, \
  eqs_int* p80, eqs_int* p81, eqs_int* p82, eqs_int* p83, eqs_int* p84, eqs_int* p85, eqs_int* p86, \
  eqs_int* p87, eqs_int* p88, eqs_int* p89, eqs_int* p90, eqs_int* p91, eqs_int* p92, eqs_int* p93, \
  eqs_int* p94, eqs_int* p95, eqs_int* p96, eqs_int* p97, eqs_int* p98, eqs_int* p99, eqs_int* p100, \
  eqs_int* p101, eqs_int* p102, eqs_int* p103, eqs_int* p104, eqs_int* p105, eqs_int* p106, \
  eqs_int* p107, eqs_int* p108, eqs_int* p109, eqs_int* p110, eqs_int* p111, eqs_int* p112, \
  eqs_int* p113, eqs_int* p114, eqs_int* p115, eqs_int* p116, eqs_int* p117, eqs_int* p118, \
  eqs_int* p119, eqs_int* p120, eqs_int* p121, eqs_int* p122, eqs_int* p123, eqs_int* p124, \
  eqs_int* p125, eqs_int* p126, eqs_int* p127, eqs_int* p128, eqs_int* p129, eqs_int* p130, \
  eqs_int* p131, eqs_int* p132, eqs_int* p133, eqs_int* p134, eqs_int* p135, eqs_int* p136, \
  eqs_int* p137, eqs_int* p138, eqs_int* p139, eqs_int* p140, eqs_int* p141, eqs_int* p142, \
  eqs_int* p143, eqs_int* p144, eqs_int* p145, eqs_int* p146, eqs_int* p147, eqs_int* p148, \
  eqs_int* p149, eqs_int* p150, eqs_int* p151, eqs_int* p152, eqs_int* p153, eqs_int* p154, \
  eqs_int* p155, eqs_int* p156, eqs_int* p157, eqs_int* p158, eqs_int* p159, eqs_int* p160, \
  eqs_int* p161, eqs_int* p162, eqs_int* p163, eqs_int* p164, eqs_int* p165, eqs_int* p166, \
  eqs_int* p167, eqs_int* p168, eqs_int* p169, eqs_int* p170, eqs_int* p171, eqs_int* p172, \
  eqs_int* p173, eqs_int* p174, eqs_int* p175, eqs_int* p176, eqs_int* p177, eqs_int* p178, \
  eqs_int* p179, eqs_int* p180, eqs_int* p181, eqs_int* p182, eqs_int* p183, eqs_int* p184

// The names keep the offsets routine's numbering, so p3 arrives here as argument 8, after the
// seven leading ones, and p184 as argument 189. Parameter pN stands for layout index N - 3: p3 is
// kEfIn (0) and p184 is index 181, the last of zone 1's ten coke results. Every parameter has the
// same type, so the compiler cannot notice two that are swapped; the order here must stay in step
// with RRYL_POSITION_LIST and RRYL_POSITION_ARGS. The list ends without a comma because the
// prototype supplies the one before name_len. The pointers are const since the positions are
// inputs only.
#define RRYL_POSITION_INPUTS \
  const eqs_int* p3, const eqs_int* p4, const eqs_int* p5, const eqs_int* p6, const eqs_int* p7, \
  const eqs_int* p8, const eqs_int* p9, const eqs_int* p10, const eqs_int* p11, const eqs_int* p12, \
  const eqs_int* p13, const eqs_int* p14, const eqs_int* p15, const eqs_int* p16, const eqs_int* p17, \
  const eqs_int* p18, const eqs_int* p19, const eqs_int* p20, const eqs_int* p21, const eqs_int* p22, \
  const eqs_int* p23, const eqs_int* p24, const eqs_int* p25, const eqs_int* p26, const eqs_int* p27, \
  const eqs_int* p28, const eqs_int* p29, const eqs_int* p30, const eqs_int* p31, const eqs_int* p32, \
  const eqs_int* p33, const eqs_int* p34, const eqs_int* p35, const eqs_int* p36, const eqs_int* p37, \
  const eqs_int* p38, const eqs_int* p39, const eqs_int* p40, const eqs_int* p41, const eqs_int* p42, \
  const eqs_int* p43, const eqs_int* p44, const eqs_int* p45, const eqs_int* p46, const eqs_int* p47, \
  const eqs_int* p48, const eqs_int* p49, const eqs_int* p50, const eqs_int* p51, const eqs_int* p52, \
  const eqs_int* p53, const eqs_int* p54, const eqs_int* p55, const eqs_int* p56, const eqs_int* p57, \
  const eqs_int* p58, const eqs_int* p59, const eqs_int* p60, const eqs_int* p61, const eqs_int* p62, \
  const eqs_int* p63, const eqs_int* p64, const eqs_int* p65, const eqs_int* p66, const eqs_int* p67, \
  const eqs_int* p68, const eqs_int* p69, const eqs_int* p70, const eqs_int* p71, const eqs_int* p72, \
  const eqs_int* p73, const eqs_int* p74, const eqs_int* p75, const eqs_int* p76, const eqs_int* p77, \
  const eqs_int* p78, const eqs_int* p79, const eqs_int* p80, const eqs_int* p81, const eqs_int* p82, \
  const eqs_int* p83, const eqs_int* p84, const eqs_int* p85, const eqs_int* p86, const eqs_int* p87, \
  const eqs_int* p88, const eqs_int* p89, const eqs_int* p90, const eqs_int* p91, const eqs_int* p92, \
  const eqs_int* p93, const eqs_int* p94, const eqs_int* p95, const eqs_int* p96, const eqs_int* p97, \
  const eqs_int* p98, const eqs_int* p99, const eqs_int* p100, const eqs_int* p101, \
  const eqs_int* p102, const eqs_int* p103, const eqs_int* p104, const eqs_int* p105, \
  const eqs_int* p106, const eqs_int* p107, const eqs_int* p108, const eqs_int* p109, \
  const eqs_int* p110, const eqs_int* p111, const eqs_int* p112, const eqs_int* p113, \
  const eqs_int* p114, const eqs_int* p115, const eqs_int* p116, const eqs_int* p117, \
  const eqs_int* p118, const eqs_int* p119, const eqs_int* p120, const eqs_int* p121, \
  const eqs_int* p122, const eqs_int* p123, const eqs_int* p124, const eqs_int* p125, \
  const eqs_int* p126, const eqs_int* p127, const eqs_int* p128, const eqs_int* p129, \
  const eqs_int* p130, const eqs_int* p131, const eqs_int* p132, const eqs_int* p133, \
  const eqs_int* p134, const eqs_int* p135, const eqs_int* p136, const eqs_int* p137, \
  const eqs_int* p138, const eqs_int* p139, const eqs_int* p140, const eqs_int* p141, \
  const eqs_int* p142, const eqs_int* p143, const eqs_int* p144, const eqs_int* p145, \
  const eqs_int* p146, const eqs_int* p147, const eqs_int* p148, const eqs_int* p149, \
  const eqs_int* p150, const eqs_int* p151, const eqs_int* p152, const eqs_int* p153, \
  const eqs_int* p154, const eqs_int* p155, const eqs_int* p156, const eqs_int* p157, \
  const eqs_int* p158, const eqs_int* p159, const eqs_int* p160, const eqs_int* p161, \
  const eqs_int* p162, const eqs_int* p163, const eqs_int* p164, const eqs_int* p165, \
  const eqs_int* p166, const eqs_int* p167, const eqs_int* p168, const eqs_int* p169, \
  const eqs_int* p170, const eqs_int* p171, const eqs_int* p172, const eqs_int* p173, \
  const eqs_int* p174, const eqs_int* p175, const eqs_int* p176, const eqs_int* p177, \
  const eqs_int* p178, const eqs_int* p179, const eqs_int* p180, const eqs_int* p181, \
  const eqs_int* p182, const eqs_int* p183, const eqs_int* p184

// The parameters gathered into an array in the order of the layout.
#define RRYL_POSITION_LIST \
  p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15, p16, p17, p18, p19, p20, p21, p22, p23, \
  p24, p25, p26, p27, p28, p29, p30, p31, p32, p33, p34, p35, p36, p37, p38, p39, p40, p41, p42, p43, \
  p44, p45, p46, p47, p48, p49, p50, p51, p52, p53, p54, p55, p56, p57, p58, p59, p60, p61, p62, p63, \
  p64, p65, p66, p67, p68, p69, p70, p71, p72, p73, p74, p75, p76, p77, p78, p79, p80, p81, p82, p83, \
  p84, p85, p86, p87, p88, p89, p90, p91, p92, p93, p94, p95, p96, p97, p98, p99, p100, p101, p102, \
  p103, p104, p105, p106, p107, p108, p109, p110, p111, p112, p113, p114, p115, p116, p117, p118, \
  p119, p120, p121, p122, p123, p124, p125, p126, p127, p128, p129, p130, p131, p132, p133, p134, \
  p135, p136, p137, p138, p139, p140, p141, p142, p143, p144, p145, p146, p147, p148, p149, p150, \
  p151, p152, p153, p154, p155, p156, p157, p158, p159, p160, p161, p162, p163, p164, p165, p166, \
  p167, p168, p169, p170, p171, p172, p173, p174, p175, p176, p177, p178, p179, p180, p181, p182, \
  p183, p184

// Arguments from a layout's positions (an array of 182 words).
#define RRYL_POSITION_ARGS(a) \
  &(a)[0], &(a)[1], &(a)[2], &(a)[3], &(a)[4], &(a)[5], &(a)[6], &(a)[7], &(a)[8], &(a)[9], &(a)[10], \
  &(a)[11], &(a)[12], &(a)[13], &(a)[14], &(a)[15], &(a)[16], &(a)[17], &(a)[18], &(a)[19], &(a)[20], \
  &(a)[21], &(a)[22], &(a)[23], &(a)[24], &(a)[25], &(a)[26], &(a)[27], &(a)[28], &(a)[29], &(a)[30], \
  &(a)[31], &(a)[32], &(a)[33], &(a)[34], &(a)[35], &(a)[36], &(a)[37], &(a)[38], &(a)[39], &(a)[40], \
  &(a)[41], &(a)[42], &(a)[43], &(a)[44], &(a)[45], &(a)[46], &(a)[47], &(a)[48], &(a)[49], &(a)[50], \
  &(a)[51], &(a)[52], &(a)[53], &(a)[54], &(a)[55], &(a)[56], &(a)[57], &(a)[58], &(a)[59], &(a)[60], \
  &(a)[61], &(a)[62], &(a)[63], &(a)[64], &(a)[65], &(a)[66], &(a)[67], &(a)[68], &(a)[69], &(a)[70], \
  &(a)[71], &(a)[72], &(a)[73], &(a)[74], &(a)[75], &(a)[76], &(a)[77], &(a)[78], &(a)[79], &(a)[80], \
  &(a)[81], &(a)[82], &(a)[83], &(a)[84], &(a)[85], &(a)[86], &(a)[87], &(a)[88], &(a)[89], &(a)[90], \
  &(a)[91], &(a)[92], &(a)[93], &(a)[94], &(a)[95], &(a)[96], &(a)[97], &(a)[98], &(a)[99], \
  &(a)[100], &(a)[101], &(a)[102], &(a)[103], &(a)[104], &(a)[105], &(a)[106], &(a)[107], &(a)[108], \
  &(a)[109], &(a)[110], &(a)[111], &(a)[112], &(a)[113], &(a)[114], &(a)[115], &(a)[116], &(a)[117], \
  &(a)[118], &(a)[119], &(a)[120], &(a)[121], &(a)[122], &(a)[123], &(a)[124], &(a)[125], &(a)[126], \
  &(a)[127], &(a)[128], &(a)[129], &(a)[130], &(a)[131], &(a)[132], &(a)[133], &(a)[134], &(a)[135], \
  &(a)[136], &(a)[137], &(a)[138], &(a)[139], &(a)[140], &(a)[141], &(a)[142], &(a)[143], &(a)[144], \
  &(a)[145], &(a)[146], &(a)[147], &(a)[148], &(a)[149], &(a)[150], &(a)[151], &(a)[152], &(a)[153], \
  &(a)[154], &(a)[155], &(a)[156], &(a)[157], &(a)[158], &(a)[159], &(a)[160], &(a)[161], &(a)[162], \
  &(a)[163], &(a)[164], &(a)[165], &(a)[166], &(a)[167], &(a)[168], &(a)[169], &(a)[170], &(a)[171], \
  &(a)[172], &(a)[173], &(a)[174], &(a)[175], &(a)[176], &(a)[177], &(a)[178], &(a)[179], &(a)[180], \
  &(a)[181]
