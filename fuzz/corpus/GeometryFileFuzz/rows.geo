[Geometry]
Value1=031510
Value2=010010
Active1=1
Active2=0
Fill=1
Density=12
