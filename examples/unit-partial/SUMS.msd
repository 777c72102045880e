EQSDATA 1 MSD
texts title 5
  " ******************************************************************************"
  " *                                                                            *"
  " *                  FCC unit: feed metals and kinetic coke                    *"
  " *                                                                            *"
  " ******************************************************************************"
int   nvar 9
int   neqn 3
int   nnz 9
int   directions 3
ints  rows 9
  1 1 1 2 2 2 3 3 3
ints  cols 9
  7 1 4 8 2 5 9 3 6
ints  groups 9
  1 1 1 2 2 2 3 3 3
end
