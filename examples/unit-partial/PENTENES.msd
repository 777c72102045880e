EQSDATA 1 MSD
texts title 5
  " ******************************************************************************"
  " *                                                                            *"
  " *               Riser pentenes on the yield slate's isomers                  *"
  " *                                                                            *"
  " ******************************************************************************"
int   nvar 18
int   neqn 6
int   nnz 18
int   directions 3
ints  rows 18
  1 1 1 2 2 2 3 3 3 4
  4 4 5 5 5 6 6 6
ints  cols 18
  13 1 7 14 2 8 15 3 9 16
  4 10 17 5 11 18 6 12
ints  groups 18
  1 1 1 1 1 1 2 2 2 2
  2 2 3 3 3 3 3 3
end
