// Prints the version resource of a Windows executable as Windows reads it for the
// file's Properties, Details: the fixed file and product versions, then each string.
//
// usage: print_version_info EXECUTABLE
#include <cstdio>
#include <vector>

#include <windows.h>

namespace {

void print_fixed_version(const char* name, DWORD high, DWORD low) {
    std::printf("%s=%u.%u.%u.%u\n", name, unsigned{HIWORD(high)}, unsigned{LOWORD(high)},
                unsigned{HIWORD(low)}, unsigned{LOWORD(low)});
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: print_version_info EXECUTABLE\n");
        return 2;
    }
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(argv[1], &ignored);
    if (size == 0) {
        std::fprintf(stderr, "%s: no version resource (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    std::vector<char> data(size);
    if (GetFileVersionInfoA(argv[1], 0, size, data.data()) == 0) {
        std::fprintf(stderr, "%s: version resource unreadable (error %lu)\n", argv[1],
                     GetLastError());
        return 1;
    }

    void* value = nullptr;
    UINT length = 0;
    if (VerQueryValueA(data.data(), "\\", &value, &length) == 0 ||
        length < sizeof(VS_FIXEDFILEINFO)) {
        std::fprintf(stderr, "%s: no fixed file information\n", argv[1]);
        return 1;
    }
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    print_fixed_version("FixedFileVersion", fixed->dwFileVersionMS, fixed->dwFileVersionLS);
    print_fixed_version("FixedProductVersion", fixed->dwProductVersionMS,
                        fixed->dwProductVersionLS);

    // U.S. English in the Unicode code page, the one string table the program has.
    const char* const names[] = {"FileVersion", "ProductVersion", "ProductName", "FileDescription",
                                 "LegalCopyright"};
    int status = 0;
    for (const char* name : names) {
        char path[64];
        std::snprintf(path, sizeof path, "\\StringFileInfo\\040904B0\\%s", name);
        if (VerQueryValueA(data.data(), path, &value, &length) == 0 || length == 0) {
            std::printf("%s is missing\n", name);
            status = 1;
        } else {
            std::printf("%s=%s\n", name, static_cast<const char*>(value));
        }
    }
    return status;
}
