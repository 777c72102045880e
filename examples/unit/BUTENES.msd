EQSDATA 1 MSD
texts title 5
  " ******************************************************************************"
  " *                                                                            *"
  " *                Riser butenes on the yield slate's isomers                  *"
  " *                                                                            *"
  " ******************************************************************************"
int   nvar 12
int   neqn 4
int   nnz 12
int   directions 3
ints  rows 12
  1 1 1 2 2 2 3 3 3 4
  4 4
ints  cols 12
  9 1 5 10 2 6 11 3 7 12
  4 8
ints  groups 12
  1 1 1 1 2 2 2 2 3 3
  3 3
end
