/* magic_peer: libmagic's time per file, in-process and native, beside the native floor of an
 * open, a read of 4 KiB and a close, on the files of a list; scripts/bench --peers runs it on
 * the same list as vextor_bench and hands its lines to vextor_bench for the table.
 * Usage: magic_peer LIST ROUNDS. Prints one line per path of LIST, in its order: libmagic's
 * median seconds, the floor's median seconds and libmagic's answer, separated by tabs. */
#include <fcntl.h>
#include <magic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static int CompareDoubles(const void* a, const void* b) {
    const double x = *(const double*)a;
    const double y = *(const double*)b;
    return (x > y) - (x < y);
}

static double Median(double* values, size_t count) {
    qsort(values, count, sizeof *values, CompareDoubles);
    return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

static void Floor(const char* path) {
    char head[4096];
    const int file = open(path, O_RDONLY);
    if (file < 0) return;
    if (read(file, head, sizeof head) < 0) head[0] = 0;
    close(file);
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fputs("usage: magic_peer LIST ROUNDS\n", stderr);
        return 2;
    }
    const int rounds = atoi(argv[2]) > 0 ? atoi(argv[2]) : 1;
    FILE* list = fopen(argv[1], "r");
    if (list == NULL) {
        perror(argv[1]);
        return 1;
    }
    char** paths = NULL;
    size_t count = 0;
    size_t capacity = 0;
    char* line = NULL;
    size_t lineCapacity = 0;
    ssize_t length;
    while ((length = getline(&line, &lineCapacity, list)) >= 0) {
        if (length > 0 && line[length - 1] == '\n') line[--length] = '\0';
        if (count == capacity) {
            capacity = capacity ? 2 * capacity : 256;
            paths = realloc(paths, capacity * sizeof *paths);
            if (paths == NULL) return 1;
        }
        paths[count++] = strdup(line);
    }
    free(line);
    fclose(list);

    magic_t cookie = magic_open(MAGIC_NONE);
    if (cookie == NULL || magic_load(cookie, NULL) != 0) {
        fprintf(stderr, "cannot load libmagic's database: %s\n", cookie ? magic_error(cookie) : "");
        return 1;
    }
    double* magicTimes = calloc(count * (size_t)rounds, sizeof(double));
    double* floorTimes = calloc(count * (size_t)rounds, sizeof(double));
    char** answers = calloc(count, sizeof(char*));
    if (count > 0 && (magicTimes == NULL || floorTimes == NULL || answers == NULL)) return 1;
    /* Interleaved as vextor_bench does: every file once per round, libmagic then its floor. */
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < count; ++i) {
            const double start = Now();
            const char* answer = magic_file(cookie, paths[i]);
            const double middle = Now();
            Floor(paths[i]);
            const double end = Now();
            magicTimes[i * rounds + round] = middle - start;
            floorTimes[i * rounds + round] = end - middle;
            if (answers[i] == NULL) answers[i] = strdup(answer ? answer : "?");
        }
    }
    for (size_t i = 0; i < count; ++i) {
        char* answer = answers[i];
        for (char* c = answer; *c; ++c) {
            if (*c == '\t' || *c == '\n') *c = ' ';
        }
        printf("%.9f\t%.9f\t%s\n", Median(magicTimes + i * rounds, (size_t)rounds),
               Median(floorTimes + i * rounds, (size_t)rounds), answer);
        free(answer);
        free(paths[i]);
    }
    free(answers);
    free(paths);
    free(magicTimes);
    free(floorTimes);
    magic_close(cookie);
    return 0;
}
