// Stands in for the web browser in the hyperlink tests: registered as the
// prefix's handler for http (and mailto), it appends the address it was
// given, one per line, to opened.txt beside itself.
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH)
    return 1;
  char* slash = std::strrchr(path, '\\');
  if (!slash)
    return 1;
  slash[1] = '\0';
  if (std::strlen(path) + std::strlen("opened.txt") >= MAX_PATH)
    return 1;
  std::strcat(path, "opened.txt");
  FILE* file = std::fopen(path, "a");
  if (!file)
    return 1;
  std::fprintf(file, "%s\n", argc > 1 ? argv[1] : "");
  std::fclose(file);
  return 0;
}
