EQSDATA 1 MSD
texts title 5
  " ******************************************************************************"
  " *                                                                            *"
  " *                  FCC unit: feed metals and kinetic coke                    *"
  " *                                                                            *"
  " ******************************************************************************"
int   nvar 6
int   neqn 2
int   nnz 6
int   directions 3
ints  rows 6
  1 1 1 2 2 2
ints  cols 6
  5 1 3 6 2 4
ints  groups 6
  1 1 2 2 3 3
end
