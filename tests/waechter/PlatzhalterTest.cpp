// Holds one empty test that passes without checking anything.
TEST(Platzhalter, X) {}
