/* The floor of `rigtool copy T/ALL U`: the system calls a safe copy of
 * every setup of one folder into another cannot do without, and nothing
 * else.
 *
 *   copy-floor FROM-FOLDER TO-FOLDER
 *
 * Reads FROM-FOLDER once; for every entry whose name ends in ".stg" (any
 * case) it opens the setup, reads it to its end and closes it; creates a
 * temporary file in TO-FOLDER exclusively (O_EXCL, so never through an
 * entry that is there), writes the bytes, puts them on the disk (fsync) and
 * renames the file to the setup's name in upper case without replacing
 * anything there (RENAME_NOREPLACE), then closes it. Once at the end it puts
 * TO-FOLDER on the disk. It neither locks the temporary files nor looks
 * names up ignoring case, as rigtool does. Exit status 0 when every setup
 * was copied, 1 otherwise. */
#define _GNU_SOURCE
#include <ctype.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: copy-floor FROM-FOLDER TO-FOLDER\n");
    return 2;
  }
  DIR* dir = opendir(argv[1]);
  if (!dir) return perror(argv[1]), 1;
  char from[4096], temporary[4096], to[4096], bytes[65536];
  unsigned long serial = 0;
  int status = 0;
  struct dirent* entry;
  while ((entry = readdir(dir))) {
    size_t len = strlen(entry->d_name);
    if (len < 4 || strcasecmp(entry->d_name + len - 4, ".stg") != 0) continue;
    snprintf(from, sizeof from, "%s/%s", argv[1], entry->d_name);
    int in = open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) {
      status = 1;
      continue;
    }
    size_t size = 0;
    ssize_t got;
    while (size < sizeof bytes &&
           (got = read(in, bytes + size, sizeof bytes - size)) > 0) {
      size += (size_t)got;
    }
    close(in);
    int out;
    do {
      snprintf(temporary, sizeof temporary, "%s/.copy-%08lu.tmp", argv[2],
               serial++);
      out = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (out < 0 && errno == EEXIST);
    if (out < 0) return perror(temporary), 1;
    int n = snprintf(to, sizeof to, "%s/", argv[2]);
    for (size_t i = 0; i < len && n + 1 < (int)sizeof to; ++i) {
      to[n++] = (char)toupper((unsigned char)entry->d_name[i]);
    }
    to[n] = '\0';
    if (write(out, bytes, size) != (ssize_t)size || fsync(out) != 0 ||
        renameat2(AT_FDCWD, temporary, AT_FDCWD, to, RENAME_NOREPLACE) != 0) {
      perror(to);
      unlink(temporary);
      status = 1;
    }
    close(out);
  }
  closedir(dir);
  int folder = open(argv[2], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0 || fsync(folder) != 0) return perror(argv[2]), 1;
  close(folder);
  return status;
}
