EQSDATA 1 MSD
texts title 5
  " ******************************************************************************"
  " *                                                                            *"
  " *    Riser butenes on the yield slate's isomers; slide valve gas flows       *"
  " *                                                                            *"
  " ******************************************************************************"
int   nvar 27
int   neqn 9
int   nnz 27
int   directions 3
ints  rows 27
  1 1 1 2 2 2 3 3 3 4
  4 4 5 5 5 6 6 6 7 7
  7 8 8 8 9 9 9
ints  cols 27
  19 1 10 20 2 11 21 3 12 22
  4 13 23 5 14 24 6 15 25 7
  16 26 8 17 27 9 18
ints  groups 27
  1 1 1 1 1 1 1 1 1 2
  2 2 2 2 2 2 2 2 3 3
  3 3 3 3 3 3 3
end
