// A throw-away self-signed certificate for 127.0.0.1, written as PEM files for the TLS tests.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace lumorisle::testing {

// Makes a P-256 key and a certificate signed with that same key, and writes both as PEM files. The
// fields and extensions are filled in first and the signature comes last, because it covers all of
// them. The result's paths are set only once both files have been opened and written, so an empty
// path tells the caller that something failed.
struct TestCertificate {
    std::string certPath, keyPath;

    // Files under dir; empty paths when OpenSSL could not make them.
    static TestCertificate Make(const std::filesystem::path& dir)
    {
        TestCertificate out;
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
        std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
        if (!key || !cert) return out;
        // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
        X509_set_version(cert.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
        // Valid from an hour ago to an hour ahead, which leaves room for small clock differences.
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
        X509_set_pubkey(cert.get(), key.get());
        X509_NAME* name = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(
            name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert.get(), name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
        // TLS clients match an IP address against the alternative name, and CA:TRUE lets the
        // certificate act as its own trust root.
        for (auto [nid, value] : { std::pair { NID_subject_alt_name, "IP:127.0.0.1" },
                 std::pair { NID_basic_constraints, "critical,CA:TRUE" } }) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            if (!ext) return out;
            // X509_add_ext stores a copy, so ext is still ours to free.
            X509_add_ext(cert.get(), ext, -1);
            X509_EXTENSION_free(ext);
        }
        if (!X509_sign(cert.get(), key.get(), EVP_sha256())) return out;

        std::filesystem::create_directories(dir);
        std::string certPath = (dir / "cert.pem").string(), keyPath = (dir / "key.pem").string();
        FILE* f = std::fopen(certPath.c_str(), "wb");
        if (!f) return out;
        PEM_write_X509(f, cert.get());
        std::fclose(f);
        f = std::fopen(keyPath.c_str(), "wb");
        if (!f) return out;
        // No cipher is given, so the key is written unencrypted and loads without a password.
        PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(f);
        out.certPath = certPath;
        out.keyPath = keyPath;
        return out;
    }
};

} // namespace lumorisle::testing
