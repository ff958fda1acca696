// Bundles a piece of the interface, as it is, into one script a test can run in the shell's page.

import { createRequire } from "node:module";
import { join, resolve } from "node:path";

export const userFe = resolve(new URL("../../../user-fe", import.meta.url).pathname);
const esbuild = createRequire(join(userFe, "package.json"))("esbuild");

// `entry` is module source resolved from user-fe/ (e.g. imports of "./shared/platform").
export async function interfaceBundle(entry) {
  const result = await esbuild.build({
    stdin: { contents: entry, resolveDir: userFe, loader: "ts" },
    bundle: true,
    format: "iife",
    write: false,
    jsx: "automatic",
    logLevel: "silent",
    // The build constants keep their defaults, as in an export built without settings.
    define: { "process.env": "{}" },
  });
  return result.outputFiles[0].text;
}
