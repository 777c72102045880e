EQSDATA 1 MSD
texts title 5
  " ******************************************************************************"
  " *                                                                            *"
  " *                           Three value sources                              *"
  " *                                                                            *"
  " ******************************************************************************"
int   nvar 4
int   neqn 1
int   nnz 1
int   directions 1
ints  rows 1
  1
ints  cols 1
  1
ints  groups 4
  1 1 1 1
end
