export { Slot } from "./slot";
export { Button, type ButtonProps } from "./button";
export { buttonVariants, type ButtonVariantProps } from "./button-variants";
export { Card, CardHeader, CardTitle, CardDescription, CardContent, CardFooter } from "./card";
export { Input, type InputProps } from "./input";
export { TextLengthHint, type TextLengthHintProps } from "./text-length-hint";
export { inputClassName } from "./input-classes";
export { Textarea, type TextareaProps } from "./textarea";
export { Select, type SelectProps, type SelectOption } from "./select";
export { Checkbox, type CheckboxProps } from "./checkbox";
export { Label } from "./label";
export { PasswordInput, type PasswordInputProps } from "./password-input";
export { Spinner } from "./spinner";
export { LoadingState, type LoadingStateProps } from "./loading-state";
export { LoadErrorAlert, loadErrorText, type LoadErrorAlertProps } from "./load-error-alert";
export { Badge, type BadgeProps } from "./badge";
export { badgeVariants, type BadgeVariantProps } from "./badge-variants";
export { StatusBadge, type StatusBadgeProps } from "./status-badge";
export { STATUS_LOOKS, STATUS_TONE_CLASSES, statusLook, type StatusTone, type StatusLook } from "./status-table";
export { PageHeader, type PageHeaderProps } from "./page-header";
export { PageTitleContext, useReportPageTitle, type PageTitleSetter } from "./page-title";
export { FilterChips, type FilterChip, type FilterChipsProps } from "./filter-chips";
export { Tabs, TabPanel, type TabItem, type TabsProps, type TabPanelProps } from "./tabs";
export { Switch, type SwitchProps } from "./switch";
export { ProgressStat, type ProgressStatProps } from "./progress-stat";
export { SummaryCard, SummaryRow, type SummaryRowProps } from "./summary-card";
export { Avatar, type AvatarProps } from "./avatar";
export { initialsOf } from "./initials";
export { MaskedInput, type MaskedInputProps } from "./masked-input";
export { applyMask, maskCharacters, onlyDigits, type MaskKind } from "./masks";
export { useFormattedInput, type FormattedInputOptions } from "./use-formatted-input";
export { MoneyInput, type MoneyInputProps } from "./money-input";
export { QuantityInput, type QuantityInputProps } from "./quantity-input";
export { PercentInput, type PercentInputProps } from "./percent-input";
export { NumberInputShell, type NumberInputShellProps } from "./number-input-shell";
export { parseMoneyInput, formatMoneyInput, moneyInputValue, parseQuantityInput, formatQuantityInput, moneyInputProblem, quantityInputProblem } from "./number-entry";
export {
  FormField,
  fieldId,
  type FormFieldProps,
  type FormFieldConfig,
  type FormFieldType,
  type AnyControl,
} from "./form-field";
export { SchemaForm, type SchemaFormProps } from "./schema-form";
export { Dialog, DialogHeader, DialogBody, DialogFooter, type DialogProps, type DialogHeaderProps } from "./dialog";
export { ConfirmDialog, type ConfirmDialogProps } from "./confirm-dialog";
export { FormDialogFooter, type FormDialogFooterProps } from "./form-dialog-footer";
export {
  DataTable,
  type DataTableProps,
  type DataTableColumn,
  type DataTableSelection,
  type RowKey,
} from "./data-table";
export { Pagination, type PaginationProps } from "./pagination";
export { PagedTable, type PagedTableProps } from "./paged-table";
export { LinesTable, type LinesTableProps } from "./lines-table";
export { ListSearchInput, type ListSearchInputProps } from "./list-search-input";
export { pageWindow, pageCount, type PageSlot } from "./page-window";
export { usePagedQuery, type PagedFetcher, type PageAnswer, type PagedQueryResult } from "./use-paged-query";
export { useUrlFilters, readFilters, filtersHref, type FiltersState, type FilterDefaults } from "./use-url-filters";
export { useLocalFilters } from "./use-local-filters";
export { useDraftAutosave, DRAFT_SAVE_DELAY_MS, type DraftAutosave } from "./use-draft-autosave";
export { DRAFT_MAX_AGE_MS, readDraft, removeDraft, writeDraft, type DraftEnvelope } from "./draft-store";
export { UI_TEXTS } from "./texts";
export { InfoTip, tipPlacement, type InfoTipProps } from "./info-tip";
export { lazyNamed } from "./lazy-named";
export { useTokenRecord, type TokenRecordState } from "./use-token-record";
export { countedSubtitle } from "./list-subtitle";
export { SegmentedControl, nextEnabledIndex, type SegmentedControlProps, type SegmentedOption } from "./segmented-control";
export { useLatestLoad, type LatestLoadState, type LatestLoadOptions } from "./use-latest-load";
export { AlertLine, type AlertLineProps } from "./alert-line";
export { useDialogOpen } from "./dialog-presence";
