import { cva, type VariantProps } from "class-variance-authority";

export const badgeVariants = cva(
  "inline-flex items-center gap-1 whitespace-nowrap rounded-full border px-2.5 py-0.5 text-xs font-medium",
  {
    variants: {
      variant: {
        default: "border-transparent bg-primary text-primary-fg",
        secondary: "border-border bg-surface-2 text-foreground",
        outline: "border-border-strong bg-transparent text-foreground",
        success: "border-transparent bg-status-authorized-bg text-status-authorized",
        danger: "border-transparent bg-status-rejected-bg text-status-rejected",
        warning: "border-transparent bg-status-pending-bg text-status-pending",
        muted: "border-transparent bg-status-cancelled-bg text-status-cancelled",
      },
    },
    defaultVariants: { variant: "default" },
  },
);

export type BadgeVariantProps = VariantProps<typeof badgeVariants>;
