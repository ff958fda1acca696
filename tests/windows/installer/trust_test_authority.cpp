// Makes the current user trust a certificate authority (a DER file), the way a test makes the
// system trust the authority of its loopback update server: WinHTTP trusts only the system's.
//   trust_test_authority <authority.der>

#include <windows.h>
#include <wincrypt.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: trust_test_authority AUTHORITY.der\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string der((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (der.empty()) {
    std::fprintf(stderr, "trust_test_authority: the certificate file is empty or missing\n");
    return 1;
  }
  if (!CertAddEncodedCertificateToSystemStoreW(L"Root", reinterpret_cast<const BYTE*>(der.data()),
                                                static_cast<DWORD>(der.size()))) {
    std::fprintf(stderr, "trust_test_authority: error %lu\n", GetLastError());
    return 1;
  }
  return 0;
}
