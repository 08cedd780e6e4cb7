TEXT '' (20,20,1270,100) 2,15,10,10 P(0,0,0) B(119,0,0)
    'Pumping Tests - Partial Penetration' CC,10,0
    'Arial' 20,1,0,0 C(0,255,255)
TEXT '' (20,140,1270,235) 2,15,10,10 P(0,0,0) B(192,192,192)
    'Test' LT,10,5
    'Arial' 10,1,0,0 C(0,0,0)
DATA 'Well Ident' (30,180,620,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Well Ident' LT,5,5
    'Arial' 10,0,0,0 C(0,0,0)
    CB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
DATA 'Test Date' (660,180,620,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Test Date' LT,5,5
    'Arial' 10,0,0,0 C(0,0,0)
    CB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
DATA 'Test Type' (30,275,620,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Test Type' LT,5,5
    'Arial' 10,0,0,0 C(0,0,0)
    CB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
DATA 'Method' (660,275,620,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Evaluation Method' LT,5,5
    'Arial' 10,0,0,0 C(0,0,0)
    CB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
TEXT '' (20,395,1270,140) 2,15,10,10 P(0,0,0) B(192,192,192)
    'Pumping' LT,10,5
    'Arial' 10,1,0,0 C(0,0,0)
DATA 'Q' (30,435,410,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Q [l/s]' LT,5,5
    'Arial' 10,0,0,0 C(0,0,0)
    CB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
DATA 'Duration' (450,435,410,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Duration [h]' LT,5,5
    'Arial' 10,0,0,0 C(0,0,0)
    CB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
DATA 'Max. Drawdown' (870,435,410,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Max. Drawdown [m]' LT,5,5
    'Arial' 10,0,0,0 C(0,0,0)
    CB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
TEXT '' (20,555,1270,140) 2,15,10,10 P(0,0,0) B(192,192,192)
    'Geometry [m]' LT,10,5
    'Arial' 10,1,0,0 C(0,0,0)
DATA 'Aquifer Thickness' (30,595,305,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Aquifer Thickness' LT,5,5
    'Arial' 10,0,0,0 C(0,0,0)
    CB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
DATA 'Screen Top' (345,595,305,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Screen Top (depth)' LT,5,5
    'Arial' 10,0,0,0 C(0,0,0)
    CB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
DATA 'Screen Length' (660,595,305,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Screen Length' LT,5,5
    'Arial' 10,0,0,0 C(0,0,0)
    CB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
DATA 'Obs. Distance' (975,595,305,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Observation Distance' LT,5,5
    'Arial' 10,0,0,0 C(0,0,0)
    CB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
TEXT '' (20,715,1270,140) 2,15,10,10 P(0,0,0) B(192,192,192)
    'Results' LT,10,5
    'Arial' 10,1,0,0 C(0,0,0)
DATA 'Transmissivity' (30,755,410,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Transmissivity [m2/s]' LT,5,5
    'Arial' 10,0,0,0 C(0,0,0)
    CB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
DATA 'Storage' (450,755,410,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Storage Coefficient' LT,5,5
    'Arial' 10,0,0,0 C(0,0,0)
    CB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
DATA 'Hydr. Conductivity' (870,755,410,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Hydr. Conductivity [m/s]' LT,5,5
    'Arial' 10,0,0,0 C(0,0,0)
    CB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
TEXT '' (20,875,1270,140) 2,15,10,10 P(0,0,0) B(192,192,192)
    'Remark' LT,10,5
    'Arial' 10,1,0,0 C(0,0,0)
DATA 'Remark' (30,915,1250,90) 2,15,0,0 P(0,0,0) B(255,255,255)
    'Remark' LT,5,5
    'Arial' 10,0,0,0 C(0,0,0)
    CB,10,-10
    'Courier' 10,0,0,0 C(0,0,0)
