TEXT '' (20,20,1270,100) 2,15,10,10 P(0,0,0) B(119,0,0)
    'Chemistry Concentration - Depth' CC,10,0
    'Arial' 20,1,0,0 C(0,255,255)
TEXT '' (20,140,1270,235) 2,15,10,10 P(0,0,0) B(192,192,192)
    'Sampling' LT,10,5
    'Arial' 10,1,0,0 C(0,0,0)
DATA 'Well Ident' (30,180,620,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Well Ident' LT,5,5
    'Arial' 10,0,0,0 C(0,0,0)
    CB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
DATA 'Sampled' (660,180,620,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Sampled' LT,5,5
    'Arial' 10,0,0,0 C(0,0,0)
    CB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
DATA 'Sampling Method' (30,275,620,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Sampling Method' LT,5,5
    'Arial' 10,0,0,0 C(0,0,0)
    CB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
DATA 'Laboratory' (660,275,620,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Laboratory' LT,5,5
    'Arial' 10,0,0,0 C(0,0,0)
    CB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
TEXT '' (20,395,1270,140) 2,15,10,10 P(0,0,0) B(192,192,192)
    'Remark' LT,10,5
    'Arial' 10,1,0,0 C(0,0,0)
DATA 'Remark' (30,435,1250,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Remark' LT,5,5
    'Arial' 10,0,0,0 C(0,0,0)
    CB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
