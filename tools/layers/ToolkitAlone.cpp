// A program of the toolkit alone, with only the layers under it: it links
// while the toolkit needs nothing of the editor's libraries. It is built,
// never run.
int main() { return 0; }
