// Depth only: the map keeps nothing else.
void main() {
}
