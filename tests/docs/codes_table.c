/* Prints the host guide's table of codes from the SDK's type table, so that the table a host
 * developer reads is the one the headers carry: `codes_table` alone prints it; with the guide's
 * path it fails when the guide's table differs, and shows the table to paste. */
#include <stdio.h>
#include <string.h>

#include "vextor/file_type_info.h"

enum { kLineBytes = 512 };

static void PrintTable(FILE* out) {
    size_t i;
    const VextorTypeInfo* row;
    fputs("| code | name | MIME type | meaning |\n| --- | --- | --- | --- |\n", out);
    for (i = 0; (row = VextorTypeInfoAt(i)) != NULL; ++i) {
        fprintf(out, "| %ld | %s | %s | %s |\n", row->code, row->name,
                row->mimeType ? row->mimeType : "-", row->description);
    }
}

/* The guide's table: the lines from its header row to the first line that is not a row. */
static int GuideTableMatches(const char* guidePath, const char* expected) {
    char line[kLineBytes];
    char table[64 * kLineBytes] = "";
    int inTable = 0;
    FILE* guide = fopen(guidePath, "r");
    if (guide == NULL) {
        fprintf(stderr, "cannot read %s\n", guidePath);
        return 0;
    }
    while (fgets(line, sizeof line, guide) != NULL) {
        if (!inTable && strcmp(line, "| code | name | MIME type | meaning |\n") == 0) inTable = 1;
        if (!inTable) continue;
        if (line[0] != '|') break;
        if (strlen(table) + strlen(line) >= sizeof table) break;
        strcat(table, line);
    }
    fclose(guide);
    return strcmp(table, expected) == 0;
}

int main(int argc, char** argv) {
    char expected[64 * kLineBytes];
    FILE* memory;
    if (argc < 2) {
        PrintTable(stdout);
        return 0;
    }
    memory = tmpfile();
    if (memory == NULL) return 2;
    PrintTable(memory);
    rewind(memory);
    expected[fread(expected, 1, sizeof expected - 1, memory)] = '\0';
    fclose(memory);
    if (GuideTableMatches(argv[1], expected)) return 0;
    fprintf(stderr, "%s: the table of codes differs from the SDK's; it should read:\n%s", argv[1],
            expected);
    return 1;
}
