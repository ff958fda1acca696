// Self-update end to end on loopback: a local HTTPS server, with a certificate authority made
// for this run and trusted through the updater's test-only setting, serves latest.json and a
// package signed by `minisign` with the build's development key. The shell checks, downloads
// with progress, verifies and installs into a copy of the executable; every bad package, key,
// signature or transport is refused and leaves the copy as it was.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from "node:fs";
import { createServer as createHttpServer } from "node:http";
import { createServer as createHttpsServer } from "node:https";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { executable, makeHome, startShell } from "./lib/shell.mjs";
import {
  devKey,
  installLocation,
  listen,
  makeCertificates,
  makePackage,
  manifest as manifestAt,
  releaseKeySkip as skip,
  run,
  sendPackage,
  sign,
} from "./lib/update-server.mjs";

let root;
let certs;
const servers = [];
const homes = [];
// What the trusted server answers; each case puts its manifest here before it checks.
const served = { manifest: null };
let packageBytes;
let tamperedBytes;
let signatures;
let keyIds;
let urls;

function routes(request, response) {
  if (request.url === "/latest.json") {
    response.writeHead(200, { "content-type": "application/json" });
    return response.end(JSON.stringify(served.manifest));
  }
  if (request.url === "/pkg.zip") return sendPackage(response, packageBytes);
  if (request.url === "/tampered.zip") return sendPackage(response, tamperedBytes);
  if (request.url === "/to-plain-http.zip") {
    response.writeHead(302, { location: `${urls.plain}/pkg.zip` });
    return response.end();
  }
  response.writeHead(404);
  response.end();
}

const manifest = (version, packagePath, signature) => manifestAt(urls.trusted, version, packagePath, signature);

before(async () => {
  if (skip) return;
  root = mkdtempSync(join(tmpdir(), "balcora-updater-"));
  certs = makeCertificates(root);
  const packageFile = makePackage(root);
  packageBytes = readFileSync(packageFile);
  tamperedBytes = Buffer.from(packageBytes);
  tamperedBytes[tamperedBytes.length >> 1] ^= 0x5a;

  run("minisign", ["-G", "-W", "-p", join(root, "other.pub"), "-s", join(root, "other.key")]);
  // minisign names a key by its id in the public key's comment line.
  const keyId = (pub) => readFileSync(pub, "utf8").match(/minisign public key ([0-9A-F]+)/)[1];
  keyIds = { dev: keyId(devKey.replace(/\.key$/, ".pub")), other: keyId(join(root, "other.pub")) };
  signatures = {
    good: sign(packageFile, devKey, "version:0.3.0", join(root, "good.minisig")),
    wrongKey: sign(packageFile, join(root, "other.key"), "version:0.3.0", join(root, "wrong-key.minisig")),
    otherVersion: sign(packageFile, devKey, "version:0.4.0", join(root, "other-version.minisig")),
  };

  const trusted = createHttpsServer(certs.server, routes);
  const stranger = createHttpsServer(certs.stranger, routes);
  const plain = createHttpServer(routes);
  servers.push(trusted, stranger, plain);
  urls = {
    trusted: `https://127.0.0.1:${await listen(trusted)}`,
    stranger: `https://127.0.0.1:${await listen(stranger)}`,
    plain: `http://127.0.0.1:${await listen(plain)}`,
  };
});

after(() => {
  servers.forEach((server) => server.close());
  homes.forEach((home) => home.remove());
  if (root) rmSync(root, { recursive: true, force: true });
});

async function withShell({ endpoint, trustTestCa = true, installPath }, body) {
  const home = makeHome();
  homes.push(home);
  const extraEnv = { BALCORA_TEST_UPDATER_ENDPOINT: endpoint };
  if (trustTestCa) extraEnv.BALCORA_TEST_UPDATER_CA_BUNDLE = certs.ca;
  if (installPath) extraEnv.BALCORA_TEST_UPDATER_INSTALL_PATH = installPath;
  const shell = await startShell(home, { extraEnv });
  try {
    return await body(shell.session, home);
  } finally {
    await shell.stop();
  }
}

const check = (session) =>
  session.evaluate(`return await window.__BALCORA__.invoke("plugin:updater|check", { timeout: 30000 });`);

// Downloads the update `rid`, keeping a summary of the channel's messages.
async function download(session, rid) {
  const answer = await session.evaluate(`
    const messages = [];
    const channel = window.__BALCORA__.channel((message) => messages.push(message));
    const summary = () => ({
      first: messages[0],
      last: messages[messages.length - 1],
      progress: messages.slice(1, -1).filter((m) => m.event === "Progress").length,
      received: messages.slice(1, -1).reduce((sum, m) => sum + (m.event === "Progress" ? m.data.chunkLength : 0), 0),
      others: messages.slice(1, -1).filter((m) => m.event !== "Progress").length,
    });
    try {
      const bytesRid = await window.__BALCORA__.invoke("plugin:updater|download", {
        rid: args[0],
        onEvent: channel.id,
      });
      return { bytesRid, ...summary() };
    } catch (error) {
      return { error, ...summary() };
    } finally {
      channel.close();
    }`, rid);
  assert.equal(answer.error, undefined, answer.error);
  return answer.value;
}

const install = (session, updateRid, bytesRid) =>
  session.evaluate(
    `return await window.__BALCORA__.invoke("plugin:updater|install", { updateRid: args[0], bytesRid: args[1] });`,
    updateRid,
    bytesRid,
  );

function assertUntouched(location) {
  assert.deepEqual(readFileSync(location.target), location.original, "the installed executable is unchanged");
  assert.deepEqual(readdirSync(location.dir), ["vendalume-desktop"], "nothing was left beside it");
}

test("an offered update is checked, downloaded with progress, verified and installed", { skip }, async () => {
  const location = installLocation(root);
  await withShell({ endpoint: `${urls.trusted}/latest.json`, installPath: location.target }, async (session, home) => {
    served.manifest = manifest("v0.3.0", "/pkg.zip", signatures.good);
    const offer = await check(session);
    assert.equal(offer.error, undefined, offer.error);
    const { rid, ...rest } = offer.value;
    assert.equal(typeof rid, "number");
    assert.deepEqual(rest, {
      currentVersion: "0.2.1",
      version: "0.3.0",
      date: "2026-01-15T12:00:00Z",
      body: "Correções no caixa",
      rawJson: served.manifest,
    });

    const downloaded = await download(session, rid);
    assert.equal(downloaded.error, undefined, downloaded.error);
    assert.equal(typeof downloaded.bytesRid, "number");
    assert.deepEqual(downloaded.first, { event: "Started", data: { contentLength: packageBytes.length } });
    assert.ok(downloaded.progress > 1, `progress came in ${downloaded.progress} message(s)`);
    assert.equal(downloaded.received, packageBytes.length, "the chunks add up to the package");
    assert.equal(downloaded.others, 0);
    assert.deepEqual(downloaded.last, { event: "Finished" });
    assertUntouched(location);  // downloading alone installs nothing

    assert.deepEqual(await install(session, rid, downloaded.bytesRid), { value: null });
    assert.deepEqual(readFileSync(location.target), readFileSync(executable("vendalume-desktop")),
      "the installed file is the package's executable");
    assert.equal(statSync(location.target).mode & 0o111, 0o111, "and it can be run");
    assert.deepEqual(readdirSync(location.dir), ["vendalume-desktop"]);
    assert.match(home.readLog(), /update 0\.3\.0 installed/);

    // Bytes of one update cannot be installed under another handle.
    const again = await check(session);
    const mismatch = await install(session, again.value.rid, downloaded.bytesRid);
    assert.equal(mismatch.error, "the downloaded bytes belong to another update");
  });
});

test("bad packages, keys and signatures are refused and nothing is installed", { skip }, async () => {
  const location = installLocation(root);
  await withShell({ endpoint: `${urls.trusted}/latest.json`, installPath: location.target }, async (session) => {
    const cases = [
      { what: "a tampered package", manifest: manifest("0.3.0", "/tampered.zip", signatures.good),
        error: "the update was refused: the update package does not match its signature" },
      { what: "a signature by another key", manifest: manifest("0.3.0", "/pkg.zip", signatures.wrongKey),
        error: "the update was refused: the update is signed with another key " +
          `(key id ${keyIds.other}, expected ${keyIds.dev})` },
      { what: "a signature naming another version", manifest: manifest("0.3.0", "/pkg.zip", signatures.otherVersion),
        error: "the update was refused: the update is signed as version 0.4.0, not 0.3.0" },
      { what: "a redirect to plain http", manifest: manifest("0.3.0", "/to-plain-http.zip", signatures.good),
        error: /could not fetch .*: a redirect to a URL other than https was refused/ },
    ];
    for (const c of cases) {
      served.manifest = c.manifest;
      const offer = await check(session);
      assert.equal(offer.value?.version, "0.3.0", c.what);
      const downloaded = await download(session, offer.value.rid);
      assert.equal(downloaded.bytesRid, undefined, c.what);
      if (typeof c.error === "string") assert.equal(downloaded.error, c.error, c.what);
      else assert.match(downloaded.error, c.error, c.what);
      // Without verified bytes there is nothing to install.
      const installed = await install(session, offer.value.rid, offer.value.rid + 1000);
      assert.match(installed.error, /^no downloaded update has the resource id/, c.what);
      assertUntouched(location);
    }

    // Nothing newer than 0.2.1: nothing is offered.
    for (const version of ["0.2.1", "v0.2.1", "0.2.0", "0.2.1-rc.1"]) {
      served.manifest = manifest(version, "/pkg.zip", signatures.good);
      assert.deepEqual(await check(session), { value: null }, version);
    }
    // A broken manifest is an error that says so.
    served.manifest = { version: "0.3.0", platforms: {} };
    assert.deepEqual(await check(session), { error: "the update manifest offers no package for linux-x86_64" });
    assertUntouched(location);
  });
});

test("the manifest is fetched only over https from a server the shell trusts", { skip }, async () => {
  served.manifest = manifest("0.3.0", "/pkg.zip", signatures.good);
  const cases = [
    { what: "plain http", endpoint: () => `${urls.plain}/latest.json`,
      error: /^the update server must be reached over https: http:\/\/127\.0\.0\.1:\d+\/latest\.json$/ },
    { what: "a certificate nobody vouches for", endpoint: () => `${urls.stranger}/latest.json`,
      error: /^could not fetch https:\/\/127\.0\.0\.1:\d+\/latest\.json: .*certificate/i },
    { what: "the test authority without the test-only trust", endpoint: () => `${urls.trusted}/latest.json`,
      trustTestCa: false,
      error: /^could not fetch https:\/\/127\.0\.0\.1:\d+\/latest\.json: .*certificate/i },
  ];
  for (const c of cases) {
    const answer = await withShell({ endpoint: c.endpoint(), trustTestCa: c.trustTestCa ?? true }, check);
    assert.equal(answer.value, undefined, c.what);
    assert.match(answer.error, c.error, c.what);
  }
});
