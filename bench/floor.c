/* The floor of `rigprint T ALL`: the system calls the reports of one track
 * cannot do without, and nothing else.
 *
 *   floor TRACK-FOLDER DESCRIPTION-FILE
 *
 * Reads the folder once; for every entry whose name ends in ".stg" (any
 * case) it makes one status call, opens the setup, reads its 128 bytes and
 * closes it; opens, reads and closes the description file; and writes the
 * sixteen lines of the report one write each, with the lengths of the
 * report's lines (IndyCar for a setup of 124 bytes, NASCAR otherwise) and
 * the report's title line. */
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

/* Line lengths, newline included; 0 marks the title line. */
static const int indycar[16] = {77, 0,  77, 72, 77, 77, 77, 77,
                                77, 77, 77, 51, 49, 51, 50, 77};
static const int nascar[16] = {71, 0, 71, 66, 71, 71, 71, 71,
                               71, 1, 57, 57, 57, 57, 57, 71};

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: floor TRACK-FOLDER DESCRIPTION-FILE\n");
    return 2;
  }
  DIR* dir = opendir(argv[1]);
  if (!dir) return perror(argv[1]), 1;
  char fill[128], path[4096], setup[128], text[4096], line[4200];
  memset(fill, '=', sizeof fill);
  fill[0] = ' ';
  struct dirent* entry;
  while ((entry = readdir(dir))) {
    size_t len = strlen(entry->d_name);
    if (len < 4 || strcasecmp(entry->d_name + len - 4, ".stg") != 0) continue;
    snprintf(path, sizeof path, "%s/%s", argv[1], entry->d_name);
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) continue;
    int fd = open(path, O_RDONLY);
    if (fd < 0) continue;
    ssize_t size = read(fd, setup, sizeof setup);
    close(fd);
    fd = open(argv[2], O_RDONLY);
    if (fd < 0) return perror(argv[2]), 1;
    ssize_t got = read(fd, text, sizeof text - 1);
    close(fd);
    text[got > 0 ? got : 0] = '\0';
    /* The title: the description file's first line after "FNAME ". */
    char* title = strncmp(text, "FNAME ", 6) == 0 ? text + 6 : text;
    title[strcspn(title, "\r\n")] = '\0';
    const int* lengths = size == 124 ? indycar : nascar;
    for (int i = 0; i < 16; ++i) {
      int n = lengths[i];
      if (n == 0) {
        n = snprintf(line, sizeof line, " %s %.*s Setup for %s\n",
                     size == 124 ? "IndyCar" : "NASCAR", (int)(len - 4),
                     entry->d_name, title);
        if (n >= (int)sizeof line) n = sizeof line - 1;
      } else {
        memcpy(line, fill, n - 1);
        line[n - 1] = '\n';
      }
      if (write(1, line, n) != n) return 1;
    }
  }
  closedir(dir);
  return 0;
}
