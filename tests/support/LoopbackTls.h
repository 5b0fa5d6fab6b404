#pragma once

// A TLS server on 127.0.0.1 whose certificate nobody vouches for: it makes a fresh key and a
// self-signed certificate for "localhost" and 127.0.0.1 when it starts, completes handshakes
// with clients that accept it, and then answers every request with one small page. One
// connection at a time; stops with the object.

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <atomic>
#include <memory>
#include <string>

#include "support/LoopbackListener.h"

namespace plx::test {

class LoopbackTls {
public:
    LoopbackTls() {
        key_.reset(EVP_EC_gen("P-256"));
        certificate_.reset(X509_new());
        X509* cert = certificate_.get();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key_.get());
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<unsigned char const*>("localhost"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        if (X509_EXTENSION* names = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name,
                                                        "DNS:localhost,IP:127.0.0.1")) {
            X509_add_ext(cert, names, -1);
            X509_EXTENSION_free(names);
        }
        X509_sign(cert, key_.get(), EVP_sha256());

        context_.reset(SSL_CTX_new(TLS_server_method()));
        SSL_CTX_use_certificate(context_.get(), cert);
        SSL_CTX_use_PrivateKey(context_.get(), key_.get());
        listener_ =
            std::make_unique<LoopbackListener>([this](int connection) { Serve(connection); });
    }
    LoopbackTls(LoopbackTls const&) = delete;
    LoopbackTls& operator=(LoopbackTls const&) = delete;

    std::string Url(std::string const& path) const {
        return "https://127.0.0.1:" + std::to_string(listener_->Port()) + path;
    }
    // Handshakes that completed: a client that refuses the certificate never completes one.
    int Handshakes() const { return handshakes_.load(); }

private:
    struct KeyFree {
        void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    };
    struct CertificateFree {
        void operator()(X509* certificate) const { X509_free(certificate); }
    };
    struct ContextFree {
        void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
    };
    struct SslFree {
        void operator()(SSL* ssl) const { SSL_free(ssl); }
    };

    void Serve(int connection) {
        std::unique_ptr<SSL, SslFree> ssl(SSL_new(context_.get()));
        SSL_set_fd(ssl.get(), connection);
        if (SSL_accept(ssl.get()) != 1) return;
        ++handshakes_;
        char buffer[4096];
        SSL_read(ssl.get(), buffer, sizeof buffer);
        std::string const reply =
            "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 6\r\n"
            "Connection: close\r\n\r\nsecret";
        SSL_write(ssl.get(), reply.data(), static_cast<int>(reply.size()));
        SSL_shutdown(ssl.get());
    }

    std::unique_ptr<EVP_PKEY, KeyFree> key_;
    std::unique_ptr<X509, CertificateFree> certificate_;
    std::unique_ptr<SSL_CTX, ContextFree> context_;
    std::atomic<int> handshakes_{0};
    // Last: its thread stops before the certificate and context go.
    std::unique_ptr<LoopbackListener> listener_;
};

}  // namespace plx::test
