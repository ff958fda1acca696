// Where the REST contract lives under the stand-in's origin. The server strips it; answers that
// carry a link to another resource (a file's URL) write it.

export const API_BASE = "/api/v1";
