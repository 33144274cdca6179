[Geometry]
Value1=020507
Value2=xx1010
Value3=041212
