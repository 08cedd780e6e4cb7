TEXT '' (100,20,1800,110) 3,15,0,0 P(0,0,0) B(235,235,235)
    'Chemistry Concentration - Time' CC,10,0
    'Arial' 16,1,0,0 C(0,0,0)
DATC 'Well Ident' (100,160,300,2300) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Well' CC,0,0
    'Arial' 9,1,0,0 C(0,0,0)
    LC,10,0
    'Courier' 9,0,0,0 C(0,0,0)
80   60  37
DATC 'Location' (400,160,600,2300) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Location' CC,0,0
    'Arial' 9,1,0,0 C(0,0,0)
    LC,10,0
    'Courier' 9,0,0,0 C(0,0,0)
80   60  37
DATC 'Sampling Point' (1000,160,450,2300) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Sampling Point' CC,0,0
    'Arial' 9,1,0,0 C(0,0,0)
    LC,10,0
    'Courier' 9,0,0,0 C(0,0,0)
80   60  37
DATC 'Laboratory' (1450,160,450,2300) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Laboratory' CC,0,0
    'Arial' 9,1,0,0 C(0,0,0)
    LC,10,0
    'Courier' 9,0,0,0 C(0,0,0)
80   60  37
