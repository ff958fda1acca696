// The interface's fixed texts that these tests look for. The interface's package is not an ES
// module one, so its TypeScript modules arrive here as one default export each.

import auth from "../../../user-fe/features/auth/texts.ts";
import cash from "../../../user-fe/features/cash-register/texts.ts";
import frame from "../../../user-fe/features/frame/texts.ts";
import pos from "../../../user-fe/features/pos/texts.ts";
import sync from "../../../user-fe/features/sync/texts.ts";

export const { AUTH_TEXTS } = auth;
export const { CASH_TEXTS } = cash;
export const { FRAME_TEXTS } = frame;
export const { COMPLETE_TEXTS, PAYMENT_TEXTS, POS_TEXTS } = pos;
export const { SYNC_TEXTS } = sync;
