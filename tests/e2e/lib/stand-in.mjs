// The stand-in back-end inside the test's own process, on the port the interface's export calls,
// so that a test holds its control object (device credentials, a server that stops answering).
// Also reads the interface's fixed texts, which are TypeScript like the stand-in.

import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

const repository = resolve(new URL("../../..", import.meta.url).pathname);
const stubDir = join(repository, "backend-stub");
export const STAND_IN_PORT = 3086;

let loader;
// TypeScript modules through the stand-in's own tsx.
async function importTs(path) {
  loader ??= import(pathToFileURL(join(stubDir, "node_modules/tsx/dist/esm/api/index.mjs")).href);
  const { tsImport } = await loader;
  return tsImport(pathToFileURL(path).href, import.meta.url);
}

// Answers the running stub: { url, control, state, close }.
export async function startStandIn() {
  const { startStub } = await importTs(join(stubDir, "src/index.ts"));
  return startStub({ port: STAND_IN_PORT });
}

// A texts module of the interface, e.g. interfaceTexts("features/pos/texts.ts").
export function interfaceTexts(path) {
  return importTs(join(repository, "user-fe", path));
}
