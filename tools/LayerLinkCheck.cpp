// Links every object of one layer against only the layers it may use: a call
// into a layer above fails to link. The program itself does nothing.
int main() { return 0; }
