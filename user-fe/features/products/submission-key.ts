import { uuidV7 } from "@/shared/offline";

export interface SubmissionKey {
  key: string;
  body: string;
}

// One key per submission: a retry of the same body keeps its key (so the server records it once),
// a changed body is a new submission and gets a new key (the old key would be refused with it).
export function submissionKeyFor(previous: SubmissionKey | null, body: unknown): SubmissionKey {
  const text = JSON.stringify(body);
  return previous && previous.body === text ? previous : { key: uuidV7(), body: text };
}
