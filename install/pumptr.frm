TEXT '' (100,20,1800,110) 3,15,0,0 P(0,0,0) B(235,235,235)
    'Pumping Test Measurements' CC,10,0
    'Arial' 16,1,0,0 C(0,0,0)
DATA 'Well Ident' (100,160,514,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Well Ident' LT,10,5
    'Arial' 8,0,0,0 C(0,0,0)
    LB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
DATA 'Location' (614,160,771,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Location' LT,10,5
    'Arial' 8,0,0,0 C(0,0,0)
    LB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
DATA 'Test Date' (1385,160,515,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Test Date' LT,10,5
    'Arial' 8,0,0,0 C(0,0,0)
    LB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
DATA 'Test Type' (100,250,900,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Test Type' LT,10,5
    'Arial' 8,0,0,0 C(0,0,0)
    LB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
DATA 'Method' (1000,250,900,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Evaluation Method' LT,10,5
    'Arial' 8,0,0,0 C(0,0,0)
    LB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
DATA 'Q' (100,370,600,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Q [l/s]' LT,10,5
    'Arial' 8,0,0,0 C(0,0,0)
    RB,-10,-10
    'Courier' 10,0,0,0 C(0,0,0)
DATA 'Duration' (700,370,600,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Duration [h]' LT,10,5
    'Arial' 8,0,0,0 C(0,0,0)
    RB,-10,-10
    'Courier' 10,0,0,0 C(0,0,0)
DATA 'Max. Drawdown' (1300,370,600,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Max. Drawdown [m]' LT,10,5
    'Arial' 8,0,0,0 C(0,0,0)
    RB,-10,-10
    'Courier' 10,0,0,0 C(0,0,0)
DATC 'Elapsed Time' (300,490,350,2000) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Time [min]' CC,0,0
    'Arial' 9,1,0,0 C(0,0,0)
    RC,-10,0
    'Courier' 9,0,0,0 C(0,0,0)
80   60  32
DATC 'Drawdown' (650,490,350,2000) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Drawdown [m]' CC,0,0
    'Arial' 9,1,0,0 C(0,0,0)
    RC,-10,0
    'Courier' 9,0,0,0 C(0,0,0)
80   60  32
DATC 'Residual DD' (1000,490,350,2000) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Residual Drawdown [m]' CC,0,0
    'Arial' 9,1,0,0 C(0,0,0)
    RC,-10,0
    'Courier' 9,0,0,0 C(0,0,0)
80   60  32
DATC 'Rate' (1350,490,350,2000) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Rate [l/s]' CC,0,0
    'Arial' 9,1,0,0 C(0,0,0)
    RC,-10,0
    'Courier' 9,0,0,0 C(0,0,0)
80   60  32
