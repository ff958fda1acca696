// The shop's public site in the demo: the interface's static export, served from a folder at the
// paths outside the API, so a link handed to a customer (a bank slip, a quote) opens in any
// browser of this computer. Unknown paths get the root page, as the shell's asset server answers
// them; nothing outside the folder is ever read.

import { existsSync, readFileSync, statSync } from "node:fs";
import { extname, join, relative, resolve, sep } from "node:path";
import type { Reply } from "./reply.js";

const TYPES: Record<string, string> = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".txt": "text/plain; charset=utf-8",
  ".json": "application/json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".woff2": "font/woff2",
  ".ico": "image/x-icon",
  ".webmanifest": "application/manifest+json",
};

export type PublicSite = (urlPath: string) => Reply;

const isFile = (path: string) => existsSync(path) && statSync(path).isFile();

export function publicSite(folder: string): PublicSite {
  const root = resolve(folder);
  if (!isFile(join(root, "index.html"))) throw new Error(`the public site folder ${root} holds no index.html`);
  const inside = (path: string) => {
    const rest = relative(root, path);
    return rest !== ".." && !rest.startsWith(".." + sep) && !rest.startsWith(sep);
  };
  const fileFor = (urlPath: string): string => {
    let decoded: string;
    try {
      decoded = decodeURIComponent(urlPath);
    } catch {
      return join(root, "index.html");
    }
    const candidate = resolve(root, "." + decoded);
    if (!inside(candidate)) return join(root, "index.html");
    if (isFile(candidate)) return candidate;
    const index = join(candidate, "index.html");
    return isFile(index) ? index : join(root, "index.html");
  };
  return (urlPath) => {
    const file = fileFor(urlPath);
    return { status: 200, headers: { "Content-Type": TYPES[extname(file)] ?? "application/octet-stream" }, body: readFileSync(file) };
  };
}
