// The interface's fixed texts that these tests look for. The interface's package is not an ES
// module one, so its TypeScript modules arrive here as one default export each.

import auth from "../../../user-fe/features/auth/texts.ts";
import frame from "../../../user-fe/features/frame/texts.ts";

export const { AUTH_TEXTS } = auth;
export const { FRAME_TEXTS } = frame;
