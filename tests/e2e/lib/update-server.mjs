// A loopback update server for the shell's updater: a certificate authority made for the run
// (trusted by the shell only through the updater's test-only setting), a package made from the
// build's executable and signed by `minisign` with the build's development key, and HTTPS servers
// that answer latest.json and the package.

import { execFileSync } from "node:child_process";
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { createServer as createHttpsServer } from "node:https";
import { join } from "node:path";
import { executable } from "./shell.mjs";

export const devKey = join(process.env.BALCORA_BUILD_DIR ?? "", "dev-keys", "minisign.key");
// A build that trusts a release key cannot be offered an update this run signs.
export const releaseKeyBuild = !existsSync(devKey);
export const releaseKeySkip = releaseKeyBuild && "the build trusts a release key, so this run cannot sign an update";

export function run(command, args, options = {}) {
  return execFileSync(command, args, { stdio: ["ignore", "pipe", "pipe"], ...options });
}

// The run's authority and a server certificate for 127.0.0.1 it signed, and a server certificate
// nobody vouches for.
export function makeCertificates(dir) {
  const at = (name) => join(dir, name);
  const ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2"];
  run("openssl", ["req", "-x509", ...ec, "-keyout", at("ca.key"), "-out", at("ca.pem"), "-subj", "/CN=Balcora Test CA",
    "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"]);
  run("openssl", ["req", ...ec, "-keyout", at("server.key"), "-out", at("server.csr"), "-subj", "/CN=127.0.0.1"]);
  writeFileSync(at("server.ext"),
    "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
  run("openssl", ["x509", "-req", "-in", at("server.csr"), "-CA", at("ca.pem"), "-CAkey", at("ca.key"),
    "-CAcreateserial", "-out", at("server.pem"), "-days", "2", "-extfile", at("server.ext")]);
  run("openssl", ["req", "-x509", ...ec, "-keyout", at("stranger.key"), "-out", at("stranger.pem"),
    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"]);
  const read = (name) => readFileSync(at(name));
  return { ca: at("ca.pem"), server: { key: read("server.key"), cert: read("server.pem") },
    stranger: { key: read("stranger.key"), cert: read("stranger.pem") } };
}

// The package as a release makes it: a ZIP holding the executable under its package name.
export function makePackage(dir) {
  const stage = join(dir, "stage");
  mkdirSync(stage);
  copyFileSync(executable("vendalume-desktop"), join(stage, "vendalume-desktop"));
  run("cmake", ["-E", "tar", "cf", join(dir, "pkg.zip"), "--format=zip", "vendalume-desktop"], { cwd: stage });
  return join(dir, "pkg.zip");
}

// Answers the signature file's base64, the form the manifest carries.
export function sign(file, key, trustedComment, out) {
  run("minisign", ["-S", "-s", key, "-m", file, "-x", out, "-t", trustedComment]);
  return readFileSync(out).toString("base64");
}

// Where an installed update would land: a copy of another build of the executable (one without
// the updater), so that replacing it shows.
export function installLocation(root) {
  const dir = mkdtempSync(join(root, "install-"));
  const target = join(dir, "vendalume-desktop");
  copyFileSync(executable("vendalume-desktop-no-updater"), target);
  return { dir, target, original: readFileSync(target) };
}

export function listen(server) {
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server.address().port)));
}

export function sendPackage(response, bytes) {
  response.writeHead(200, { "content-type": "application/zip", "content-length": bytes.length });
  // In pieces, so the shell reports progress more than once.
  for (let at = 0; at < bytes.length; at += 256 * 1024) response.write(bytes.subarray(at, at + 256 * 1024));
  response.end();
}

export function manifest(base, version, packagePath, signature) {
  return {
    version,
    notes: "Correções no caixa",
    pub_date: "2026-01-15T12:00:00Z",
    platforms: { "linux-x86_64": { url: `${base}${packagePath}`, signature } },
  };
}

// One trusted server offering `version`, signed as that version, for a test that only needs an
// update to be there. Answers the variables that point the shell at it, what it has sent, and close().
export async function offerUpdate(root, version) {
  const certs = makeCertificates(root);
  const packageFile = makePackage(root);
  const packageBytes = readFileSync(packageFile);
  const signature = sign(packageFile, devKey, `version:${version}`, join(root, "pkg.minisig"));
  const sent = { manifests: 0, packages: 0 };
  let base;
  const server = createHttpsServer(certs.server, (request, response) => {
    if (request.url === "/latest.json") {
      sent.manifests += 1;
      response.writeHead(200, { "content-type": "application/json" });
      return response.end(JSON.stringify(manifest(base, version, "/pkg.zip", signature)));
    }
    if (request.url === "/pkg.zip") {
      response.once("finish", () => (sent.packages += 1));
      return sendPackage(response, packageBytes);
    }
    response.writeHead(404);
    response.end();
  });
  base = `https://127.0.0.1:${await listen(server)}`;
  return {
    env: { BALCORA_TEST_UPDATER_ENDPOINT: `${base}/latest.json`, BALCORA_TEST_UPDATER_CA_BUNDLE: certs.ca },
    sent,
    close() {
      server.closeAllConnections();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}
