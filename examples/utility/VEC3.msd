EQSDATA 1 MSD
texts title 5
  " ******************************************************************************"
  " *                                                                            *"
  " *                          Weighted source values                            *"
  " *                                                                            *"
  " ******************************************************************************"
int   nvar 12
int   neqn 5
int   nnz 16
int   directions 4
ints  rows 16
  1 1 1 2 2 2 3 3 3 4
  4 4 4 5 5 5
ints  cols 16
  7 1 4 8 2 5 9 3 6 7
  8 9 10 10 11 12
ints  groups 12
  3 3 2 2 1 1 1 2 3 4
  2 1
end
