Ann Whitfield 
Bert Blackmore 
Fool's mate 
1.2.2026 
Postal friendly 
1850 
1720 
3 
2 
3 
5 
1 
1 
1 
1 
0 
White resigned at once. 
3 
1 f3 e5 
2 g4 Qh4 
3 resign BB 
RWa111NWb111BWc111QWd111KWe111BWf111NWg111RWh111PWa211PWb211PWc211PWd211PWe211PWf310PWg410PWh211RBa811NBb811BBc811QBh410KBe811BBf811NBg811RBh811PBa711PBb711PBc711PBd711PBe510PBf711PBg711PBh711