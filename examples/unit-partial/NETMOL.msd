EQSDATA 1 MSD
texts title 5
  " ******************************************************************************"
  " *                                                                            *"
  " *          Riser vapour less the vapour carried into the stripper            *"
  " *                                                                            *"
  " ******************************************************************************"
int   nvar 3
int   neqn 1
int   nnz 3
int   directions 3
ints  rows 3
  1 1 1
ints  cols 3
  3 1 2
ints  groups 3
  1 2 3
end
