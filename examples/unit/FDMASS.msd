EQSDATA 1 MSD
texts title 5
  " ******************************************************************************"
  " *                                                                            *"
  " *          FCC unit: riser feed lumps: mass flows from the blend             *"
  " *                                                                            *"
  " ******************************************************************************"
int   nvar 10
int   neqn 4
int   nnz 16
int   directions 4
ints  rows 16
  1 1 1 1 2 2 2 2 3 3
  3 3 4 4 4 4
ints  cols 16
  7 1 5 6 8 2 5 6 9 3
  5 6 10 4 5 6
ints  groups 10
  1 1 1 1 2 3 4 4 4 4
end
