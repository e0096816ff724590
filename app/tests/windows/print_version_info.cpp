// Prints the version resource of a Windows executable as Windows reads it for the
// file's Properties, Details: the fixed file and product versions, then each string.
//
// usage: print_version_info EXECUTABLE
#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include <windows.h>

namespace {

// Each DWORD packs two 16-bit parts, the upper one first: a high of 0x00010002 and a low of
// 0x00030004 print as name=1.2.3.4.
void print_fixed_version(const char* name, DWORD high, DWORD low) {
    std::printf("%s=%u.%u.%u.%u\n", name, unsigned{HIWORD(high)}, unsigned{LOWORD(high)},
                unsigned{HIWORD(low)}, unsigned{LOWORD(low)});
}

} // namespace

int main(int argc, char** argv) {
    const std::span arguments(argv, static_cast<std::size_t>(argc));
    if (arguments.size() != 2) {
        static_cast<void>(std::fputs("usage: print_version_info EXECUTABLE\n", stderr));
        return 2;
    }
    const char* const executable = arguments[1];
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(executable, &ignored);
    std::vector<char> data(size);
    // A size of 0 means the query failed; testing it first skips the second call on an empty
    // buffer, so the error printed is the query's own.
    if (size == 0 || GetFileVersionInfoA(executable, 0, size, data.data()) == 0) {
        static_cast<void>(std::fprintf(stderr, "%s: no readable version resource (error %lu)\n",
                                       executable, GetLastError()));
        return 1;
    }

    void* value = nullptr;
    UINT length = 0;
    // The path "\\" selects the root block, whose length is in bytes; the length test makes sure a
    // whole VS_FIXEDFILEINFO is there before the cast. The pointer returned leads into `data`,
    // which must outlive its use.
    if (VerQueryValueA(data.data(), "\\", &value, &length) == 0 ||
        length < sizeof(VS_FIXEDFILEINFO)) {
        static_cast<void>(std::fprintf(stderr, "%s: no fixed file information\n", executable));
        return 1;
    }
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    print_fixed_version("FixedFileVersion", fixed->dwFileVersionMS, fixed->dwFileVersionLS);
    print_fixed_version("FixedProductVersion", fixed->dwProductVersionMS,
                        fixed->dwProductVersionLS);

    // U.S. English in the Unicode code page, the one string table the program has.
    const std::array names = {"FileVersion", "ProductVersion", "ProductName", "FileDescription",
                              "LegalCopyright"};
    // A missing string sets the status to 1 but does not end the loop, so one run reports on every
    // name.
    int status = 0;
    for (const char* name : names) {
        const std::string path = std::string(R"(\StringFileInfo\040904B0\)") + name;
        // For a string, `length` counts characters, not bytes, and 0 means that there is no value
        // to print.
        if (VerQueryValueA(data.data(), path.c_str(), &value, &length) == 0 || length == 0) {
            std::printf("%s is missing\n", name);
            status = 1;
        } else {
            std::printf("%s=%s\n", name, static_cast<const char*>(value));
        }
    }
    return status;
}
